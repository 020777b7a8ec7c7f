#!/usr/bin/env bash
# The session ends under the game: the X server goes away (a logout, a remote session dropping)
# or the game is sent SIGTERM, SIGHUP or SIGINT. Whatever the game was doing, it leaves as after
# Yes to the exit question: exit code 0, no crash, and a score it kept for later is in the file.
#   session_end.sh path/to/quintaro
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_prepare "$@"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# How the session ends, and what the game is doing when it does. A signal leaves by the same
# way as a lost display, so one whole game for a kept score is enough.
readonly CASES=(
    "display idle"
    "display question"
    "display spin"
    "display kept"
    "TERM idle"
    "HUP question"
    "INT spin"
)

new_game() {
    keys alt+f
    wait_window 3 popup >/dev/null
    keys n
    wait_for 3 "the File menu to close" has_no_window popup
}

# Another game holds the table while this one records its score, so the score is kept; the
# shell holds the lock itself, opened only after the game started so the game has no copy of it.
LOCK_FD=
keep_a_score() {
    new_game
    exec {LOCK_FD}>"$XDG_CONFIG_HOME/Quintaro.Ini.lock"
    flock -n "$LOCK_FD" || fail "could not take the table's lock"
    play_to_the_end keyboard
    local initials
    initials=$(wait_window 3 dialog 'High Score Table.')
    xdotool type --delay 50 KLV
    keys Return
    wait_for 3 "the initials box to close" window_gone "$initials"
    # The game waits for the table a while before it says the score is kept.
    wait_window 10 dialog Quintaro >/dev/null
    grep -q '=KLV ' "$XDG_CONFIG_HOME/Quintaro.Ini" && fail "the score was written although the table was busy"
    exec {LOCK_FD}>&-
    log "the score is kept, the table free again"
}

# bring_about STATE: idle, question (the exit question up), spin (the dice rotating), kept.
bring_about() {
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

# end_session HOW: "display" stops the X server; a signal's name sends it to the game.
end_session() {
    if [ "$1" = display ]; then
        kill "$XVFB_PID"
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    else
        kill -s "$1" "$GAME_PID"
    fi
}

for case in "${CASES[@]}"; do
    read -r how state <<<"$case"
    log "--- $how while $state"
    rm -rf "${XDG_CONFIG_HOME:?}"/*
    [ "$state" = kept ] && seed_one_point_table
    [ -n "$XVFB_PID" ] || start_xvfb
    : >"$E2E_WORK/game.log"
    start_game
    wait_main_window
    focus_main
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
