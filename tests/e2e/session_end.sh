#!/usr/bin/env bash
# The session ends under the game: the display goes away (a logout, a remote session dropping,
# the compositor dying) or the game is sent SIGTERM, SIGHUP or SIGINT. Whatever the game was
# doing, it leaves as after Yes to the exit question: exit code 0, no crash, and a score it kept
# for later is in the file. Under Wayland the compositor is weston and the game is driven through
# the accessibility bus; exits 77, which CTest counts as skipped, where Qt has no Wayland.
#   session_end.sh path/to/quintaro            (X11)
#   dbus-run-session -- session_end.sh path/to/quintaro wayland
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_prepare "$1"
readonly PLATFORM=${2:-x11}

# How the session ends, and what the game is doing when it does. A signal leaves by the same
# way as a lost display, so one whole game for a kept score is enough, and signals are sent
# under X11 alone.
CASES=(
    "display idle"
    "display question"
    "display spin"
    "display kept"
)
if [ "$PLATFORM" = x11 ]; then
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    CASES+=("TERM idle" "HUP question" "INT spin")
else
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"
    # Weston runs in a window of its own X server, which gives it the seat that a desktop has:
    # Qt's Wayland platform cannot draw a text field under a compositor without one.
    start_xvfb
    readonly WESTON_X=$DISPLAY
    unset DISPLAY
    export QT_QPA_PLATFORM=wayland
    start_accessibility_bus
fi
readonly CASES

new_game() {
    keys alt+f
    wait_window 3 popup >/dev/null
    keys n
    wait_for 3 "the File menu to close" has_no_window popup
}

# Another game holds the table while this one records its score, so the score is kept; the
# shell holds the lock itself, opened only after the game started so the game has no copy of it.
LOCK_FD=
hold_the_table() {
    exec {LOCK_FD}>"$XDG_CONFIG_HOME/Quintaro.Ini.lock"
    flock -n "$LOCK_FD" || fail "could not take the table's lock"
}
let_go_of_the_table() {
    grep -q '=KLV ' "$XDG_CONFIG_HOME/Quintaro.Ini" && fail "the score was written although the table was busy"
    exec {LOCK_FD}>&-
    log "the score is kept, the table free again"
}

keep_a_score() {
    new_game
    hold_the_table
    play_to_the_end keyboard
    local initials
    initials=$(wait_window 3 dialog 'High Score Table.')
    xdotool type --delay 50 KLV
    keys Return
    wait_for 3 "the initials box to close" window_gone "$initials"
    # The game waits for the table a while before it says the score is kept.
    wait_window 10 dialog Quintaro >/dev/null
    let_go_of_the_table
}

# bring_about STATE: idle, question (the exit question up), spin (the dice rotating), kept.
bring_about() {
    if [ "$PLATFORM" = wayland ]; then
        [ "$1" = kept ] && hold_the_table
        if ! timeout 90 /usr/bin/python3 -u "$E2E_DIR/wayland_states.py" "$GAME_PID" "$1" \
            >"$E2E_WORK/reader.out" 2>&1; then
            # Qt says so and ends when it has no Wayland platform (Debian's qt6-wayland).
            if grep -q 'Could not find the Qt platform plugin "wayland"' "$E2E_WORK/game.log"; then
                log "skipped: Qt has no Wayland platform here"
                exit 77
            fi
            cat "$E2E_WORK/reader.out" >&2
            fail "$1: the accessible run failed"
        fi
        [ "$1" = kept ] && let_go_of_the_table
        return 0
    fi
    case $1 in
    idle) ;;
    question) ask_to_exit >/dev/null ;;
    spin)
        new_game
        click_spin
        sleep 0.2
        ;;
    kept) keep_a_score ;;
    esac
}

# end_session HOW: "display" stops the X server or the compositor; a signal's name sends it to
# the game.
end_session() {
    if [ "$1" != display ]; then
        kill -s "$1" "$GAME_PID"
    elif [ "$PLATFORM" = wayland ]; then
        kill_weston
    else
        kill "$XVFB_PID"
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}

# start_display: a fresh X server or compositor for each case, as the last one was stopped.
start_display() {
    if [ "$PLATFORM" = wayland ]; then
        [ -n "$WESTON_PID" ] || start_weston "$WESTON_X"
    else
        [ -n "$XVFB_PID" ] || start_xvfb
    fi
}

for case in "${CASES[@]}"; do
    read -r how state <<<"$case"
    log "--- $how while $state"
    rm -rf "${XDG_CONFIG_HOME:?}"/*
    [ "$state" = kept ] && seed_one_point_table
    start_display
    : >"$E2E_WORK/game.log"
    start_game
    if [ "$PLATFORM" = x11 ]; then
        wait_main_window
        focus_main
    fi
    bring_about "$state"
    shot "$how-$state"
    end_session "$how"
    # Bounded by the run's budget alone, as expect_clean_exit is.
    until game_exited; do within_budget; sleep 0.05; done
    rc=$(game_exit_code)
    check "$how while $state: exit code 0 (it is $rc)" [ "$rc" -eq 0 ]
    if [ "$state" = kept ]; then
        check "$how while $state: the kept score is in the file" \
            grep -q '^1st=KLV - [0-9]* pts' "$XDG_CONFIG_HOME/Quintaro.Ini"
    fi
    [ "$rc" -eq 0 ] || { log "--- game.log"; cat "$E2E_WORK/game.log" >&2; }
    GAME_PID=
done

[ "$failures" -eq 0 ] || fail "$failures check(s) failed"
log "passed"
