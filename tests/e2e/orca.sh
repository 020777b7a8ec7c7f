#!/usr/bin/env bash
# A blind player with Debian's Orca: Orca runs in the test's own session with speech going to a
# null sound device, the game under openbox, and orca_player.py plays by keys while reading what
# Orca said from its debug log.
#   dbus-run-session -- orca.sh path/to/quintaro desktop|laptop|review|menu|whole_game
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
layout=${2:?usage: $0 path/to/quintaro desktop|laptop|review|menu|whole_game}
e2e_begin "$1"
E2E_NAME="orca-$layout"

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

HELPER_PIDS=()
stop_helpers() {
    local status=$?
    set +e
    # The screen reader first, so it does not speak of the game going away.
    for pid in "${HELPER_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    if [ "$status" -ne 0 ] && [ -s "$E2E_WORK/orca.log" ]; then
        log "--- what Orca said"
        grep -a "SPEECH OUTPUT" "$E2E_WORK/orca.log" >&2
    fi
    (exit "$status")
    e2e_cleanup
}
trap stop_helpers EXIT

# Orca's settings, speech-dispatcher's socket and its log stay inside the test's folder.
export XDG_DATA_HOME=$E2E_WORK/data XDG_CACHE_HOME=$E2E_WORK/cache
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$E2E_WORK/orca"
# Without a sound device speech-dispatcher stalls, and Orca with it.
{
    cat /etc/speech-dispatcher/speechd.conf
    echo 'AudioOutputMethod "alsa"'
    echo 'AudioALSADevice "null"'
} >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_WORK/bus.log" 2>&1 &
HELPER_PIDS+=($!)
bus_up() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_for 10 "the accessibility bus" bus_up
# Orca follows the window that the window manager makes active.
openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
HELPER_PIDS=("${HELPER_PIDS[@]}" $!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 20 "openbox to manage the screen" wm_running

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_game
wait_main_window

if [ "$layout" = menu ]; then
    # The screen reader starts while a menu is open, its first item chosen.
    focus_main
    keys alt+f
    wait_window 3 popup >/dev/null
    keys Down
fi
if [ "$layout" = review ]; then
    # A game under way before the screen reader starts: a spin and a hold, by keys.
    focus_main
    keys alt+f
    wait_window 3 popup >/dev/null
    keys n space
    sleep "$SPIN_SETTLE"
    keys 2
fi

orca_said() { grep -aq "SPEECH OUTPUT: '$1" "$E2E_WORK/orca.log" 2>/dev/null; }
orca_layout=$([ "$layout" = laptop ] && echo laptop || echo desktop)
/usr/bin/python3 "$here/orca_launcher.py" "$E2E_WORK/orca" "$E2E_WORK/orca.log" "$orca_layout" \
    >"$E2E_WORK/orca.out" 2>&1 &
HELPER_PIDS=($! "${HELPER_PIDS[@]}")
# The player holds Orca still at times, so that it answers later than Qt waits for it.
export ORCA_PID=$!
wait_for 60 "Orca to start" orca_said "Screen reader on"
# Orca looks for the active window as it starts; on a slow machine it may look too early.
for _ in 1 2 3; do
    orca_said "Quintaro frame" && break
    sleep 5
    orca_said "Quintaro frame" || xdotool windowactivate --sync "$MAIN_WINDOW"
done
wait_for 10 "Orca to speak the game's window" orca_said "Quintaro frame"

out=$E2E_WORK/orca_player.out
if ! timeout $((RUN_BUDGET - SECONDS)) /usr/bin/python3 "$here/orca_player.py" "$E2E_WORK/orca.log" "$layout" >"$out" 2>&1; then
    cat "$out" >&2
    fail "the blind player's run failed"
fi
cat "$out"
if [ -n "${QUINTARO_E2E_SHOTS:-}" ]; then
    mkdir -p "$QUINTARO_E2E_SHOTS"
    grep -a "SPEECH OUTPUT" "$E2E_WORK/orca.log" >"$QUINTARO_E2E_SHOTS/orca-$layout.txt"
fi
log "passed"
