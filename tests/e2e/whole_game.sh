#!/usr/bin/env bash
# A whole game played through the real window: every turn spins once, holds all five dice and
# takes the first open category, until the game is over and the result enters the table.
# With "keyboard" the game is played with key presses alone: no mouse event at all.
#   whole_game.sh path/to/quintaro [mouse|keyboard]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin "$@"
readonly INPUT=${2:-mouse}

seed_one_point_table
start_game
wait_main_window
focus_main
shot startup

keys alt+f
wait_window 3 popup >/dev/null
keys n

play_to_the_end "$INPUT"

initials=$(wait_window 3 dialog 'High Score Table.') ||
    fail "the dialog at the end of the game is not the initials box: $(windows dialog)"
shot initials
xdotool type --delay 50 KLV
keys Return
wait_for 3 "the initials box to close" window_gone "$initials"

again=$(wait_window 5 dialog Quintaro)
log "ok: the play-again question is up"
keys Escape
wait_for 3 "the play-again question to close on Escape" window_gone "$again"
sleep 0.3
game_exited && fail "the game exited after declining to play again (code $(game_exit_code))"
has_window main Quintaro || fail "the main window is gone after declining to play again"

first=$(ini_value 1st)
[[ "$first" =~ ^KLV\ -\ ([0-9]+)\ pts$ ]] || fail "1st entry is '$first', not 'KLV - <n> pts'"
points=${BASH_REMATCH[1]}
[ "$points" -gt 1 ] || fail "the recorded score $points does not beat the seeded 1 point"
for rank in $(seq 1 9); do
    expected="${SEEDED[rank - 1]} - 1 pts"
    actual=$(ini_value "${RANK_KEYS[rank]}")
    [ "$actual" = "$expected" ] ||
        fail "${RANK_KEYS[rank]} entry is '$actual', expected '$expected' moved down one place"
done
grep -q '=jjj ' "$XDG_CONFIG_HOME/Quintaro.Ini" && fail "the old 10th entry is still in the file"
log "ok: the table is KLV - $points pts followed by the nine seeded entries"

focus_main
keys alt+f
wait_window 3 popup >/dev/null
keys h
submenu_open() { [ "$(windows popup | wc -w)" -ge 2 ]; }
wait_for 3 "the High Scores submenu" submenu_open
shot high-scores
keys Escape Escape
wait_for 3 "the File menu to close" has_no_window popup

focus_main
question=$(ask_to_exit)
keys Return
expect_clean_exit "$question"
log "passed"
