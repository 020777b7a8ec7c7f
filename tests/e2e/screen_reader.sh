#!/usr/bin/env bash
# A screen reader plays: the game runs with its accessibility bus on a private session bus, and
# an AT-SPI client reads the tree and plays three turns through accessible actions only.
#   dbus-run-session -- screen_reader.sh path/to/quintaro
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin "$@"

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"

start_accessibility_bus
start_game
wait_main_window

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$E2E_WORK/screen_reader.out
if ! timeout 60 /usr/bin/python3 "$here/screen_reader.py" >"$out" 2>&1; then
    cat "$out" >&2
    fail "the screen reader's run failed"
fi
cat "$out"
if [ -n "${QUINTARO_E2E_SHOTS:-}" ]; then
    mkdir -p "$QUINTARO_E2E_SHOTS"
    cp "$out" "$QUINTARO_E2E_SHOTS/screen-reader-tree.txt"
fi
shot after-three-turns

focus_main
question=$(ask_to_exit)
keys Return
expect_clean_exit "$question"
log "passed"
