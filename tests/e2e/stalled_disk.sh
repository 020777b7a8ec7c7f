#!/usr/bin/env bash
# A disk that stalls for 3 s, slowed by strace as the game's own tracer: on the first read of the
# table at start-up, and on the sync of a new high score. The window keeps answering a window
# manager's ping within 100 ms all along; after 2 s the player is told the score is kept, and the
# score, written once the disk wakes, is written once only.
#   stalled_disk.sh path/to/quintaro path/to/window_answers
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
REAL_GAME=${1:?usage: $0 path/to/quintaro path/to/window_answers}
WINDOW_ANSWERS=${2:?usage: $0 path/to/quintaro path/to/window_answers}
e2e_begin "$REAL_GAME"

readonly STALL_US=3000000
# Pings go on this long, past the stall's end.
readonly PINGS_S=4
# The longest a ping may wait for its answer (a sanitized build is given more).
readonly ANSWER_MS=${QUINTARO_E2E_ANSWER_MS:-100}

# stalled_game STRACE_OPTIONS...: the game, started under strace with these options.
stalled_game() {
    GAME_BINARY=$E2E_WORK/stalled-game
    {
        echo '#!/bin/sh'
        # A sanitized game's leak check cannot run under ptrace and would fail it at exit.
        echo 'ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"; export ASAN_OPTIONS'
        printf 'exec strace -f -qq --seccomp-bpf -o /dev/null'
        printf ' %q' "$@" "$REAL_GAME"
        echo
    } >"$GAME_BINARY"
    chmod +x "$GAME_BINARY"
    start_game
    wait_main_window
}

# answers_quickly WHAT: starts pinging the main window; wait_answers then checks the answers.
PINGER=
answers_quickly() {
    "$WINDOW_ANSWERS" "$MAIN_WINDOW" "$PINGS_S" >"$E2E_WORK/answers" &
    PINGER=$!
}
wait_answers() {
    local what=$1 longest at answered
    wait "$PINGER" || fail "$what: the window did not answer: $(cat "$E2E_WORK/answers")"
    read -r longest at answered <"$E2E_WORK/answers"
    log "$what: $answered pings, the longest answered in $longest ms, $at ms after the first"
    check "$what: every ping answered within $ANSWER_MS ms (the longest took $longest ms)" \
        [ "$longest" -lt "$ANSWER_MS" ]
}

leave_game() {
    local question
    question=$(ask_to_exit)
    keys Return
    expect_clean_exit "$question"
}

log "--- a read of the table stalled at start-up"
seed_one_point_table
seeded=$(cat "$XDG_CONFIG_HOME/Quintaro.Ini")
stalled_game -P "$XDG_CONFIG_HOME/Quintaro.Ini" -e trace=read \
    -e inject=read:delay_enter=$STALL_US:when=1
answers_quickly
wait_answers "start-up"
focus_main
leave_game
check "start-up: the table is untouched" [ "$(cat "$XDG_CONFIG_HOME/Quintaro.Ini")" = "$seeded" ]

log "--- the sync of a new high score stalled"
seed_one_point_table
stalled_game -e trace=fdatasync -e inject=fdatasync:delay_enter=$STALL_US:when=1
focus_main
keys alt+f
wait_window 3 popup >/dev/null
keys n
wait_for 3 "the File menu to close" has_no_window popup
play_to_the_end keyboard
initials=$(wait_window 3 dialog 'High Score Table.')
xdotool type --delay 50 KLV
answers_quickly
keys Return
wait_for 3 "the initials box to close" window_gone "$initials"
# After two seconds the player is told the score is kept; the stalled write goes on.
box=$(wait_window 10 dialog Quintaro)
keys Return
wait_for 3 "the box to close" window_gone "$box"
wait_answers "recording"
wait_for 10 "the score to reach the file once the disk wakes" \
    grep -q '^1st=KLV - [0-9]* pts' "$XDG_CONFIG_HOME/Quintaro.Ini"
# Leaving writes nothing more: the late write was handed back to the window.
focus_main
leave_game
check "the score is written once" [ "$(grep -c '=KLV ' "$XDG_CONFIG_HOME/Quintaro.Ini")" -eq 1 ]

[ "$failures" -eq 0 ] || fail "$failures check(s) failed"
log "passed"
