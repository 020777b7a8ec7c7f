#!/usr/bin/env bash
# Under Wayland, in weston's headless compositor: the File and Score menus open at their
# buttons, the exit question is a window owned by the game's window and of fixed size, and Yes
# ends the game. Without input devices weston gives no input serial, so Qt shows menus as
# windows of their own rather than as popups; where Qt places them is what can be checked.
# Exits 77, which CTest counts as skipped, where Qt has no Wayland platform.
#   dbus-run-session -- wayland.sh path/to/quintaro [LAUNCHES]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
readonly LAUNCHES=${2:-3}
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"

e2e_prepare "$1"
unset DISPLAY
export QT_QPA_PLATFORM=wayland
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

start_weston
start_accessibility_bus

# toplevels: each window the game asked for, from Qt's log of its Wayland requests, as
# "id parent min-size max-size title", parent 0 for none.
toplevels() {
    awk '
        match($0, /xdg_toplevel@[0-9]+\.set_[a-z_]+\(.*\)$/) {
            call = substr($0, RSTART, RLENGTH)
            split(call, part, /[@.(]/)
            id = part[2]; what = part[3]
            args = call; sub(/^[^(]*\(/, "", args); sub(/\)$/, "", args)
            sub(/^xdg_toplevel@/, "", args); sub(/, /, "x", args)
            if (!(id in seen)) { seen[id] = 1; order[++n] = id; parent[id] = 0 }
            if (what == "set_parent") parent[id] = args
            else if (what == "set_min_size") min[id] = args
            else if (what == "set_max_size") max[id] = args
            else if (what == "set_title") title[id] = args
        }
        END { for (i = 1; i <= n; ++i) { id = order[i]; print id, parent[id], min[id], max[id], title[id] } }
    ' "$E2E_WORK/game.log"
}

for launch in $(seq 1 "$LAUNCHES"); do
    : >"$E2E_WORK/game.log"
    WAYLAND_DEBUG=client start_game
    if [ "$launch" -eq 1 ]; then
        # Qt says so and ends when it has no Wayland platform (Debian's qt6-wayland).
        wait_for 10 "the game's first window" grep -q 'xdg_toplevel@\|Qt platform plugin' "$E2E_WORK/game.log"
        if grep -q 'Could not find the Qt platform plugin "wayland"' "$E2E_WORK/game.log"; then
            log "skipped: Qt has no Wayland platform here"
            exit 77
        fi
    fi
    timeout 40 /usr/bin/python3 -u "$here/wayland.py" "$GAME_PID" >"$E2E_WORK/reader.out" 2>&1 ||
        { cat "$E2E_WORK/reader.out" >&2; fail "launch $launch: the accessible run failed"; }
    sed "s/^/[launch $launch] /" "$E2E_WORK/reader.out" >&2
    # Bounded by the run's budget alone, as expect_clean_exit is.
    until game_exited; do within_budget; sleep 0.05; done
    [ "$(game_exit_code)" -eq 0 ] || fail "launch $launch: the game exited with code $(game_exit_code)"

    read -r main _ main_min main_max _ < <(toplevels | awk '$2 == 0' | head -1)
    [ -n "${main:-}" ] || fail "launch $launch: no main window in the log"
    [ "$main_min" = "$main_max" ] && [ "$main_min" = 413x153 ] ||
        fail "launch $launch: the main window is not fixed at 413x153 ($main_min to $main_max)"
    dialog=$(toplevels | awk -v main="$main" '$2 == main && $3 == $4 && $3 != "0x0"')
    [ "$(wc -l <<<"$dialog")" -eq 1 ] && [ -n "$dialog" ] ||
        fail "launch $launch: not one fixed-size window owned by the main one: $(toplevels)"
    log "ok: launch $launch: the exit question is owned by the main window and fixed: $dialog"
done
log "passed: $LAUNCHES launches under weston"
