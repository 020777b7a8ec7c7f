#!/usr/bin/env bash
# First start on a machine that has never seen the game: the window comes up, the high-score
# file is created, a game can be started and played a little, and leaving asks exactly once.
#   startup_and_exit.sh path/to/quintaro
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin "$@"

ini_is() { [ "$(ini_value "$1" 2>/dev/null)" = "$2" ]; }

start_game
wait_main_window
shot startup

size=$(window_size "$MAIN_WINDOW")
check "the window is 413 x 153 (client 407 x 129, title bar and frame)" [ "$size" = 413x153 ]
read -r left top <<<"$(window_place)"
centred() { [ $((2 * left + 413 - 1024)) -ge -2 ] && [ $((2 * left + 413 - 1024)) -le 2 ] &&
    [ $((2 * top + 153 - 768)) -ge -2 ] && [ $((2 * top + 153 - 768)) -le 2 ]; }
check "the window is centred on the 1024 x 768 screen (it is at $left,$top)" centred

ini=$XDG_CONFIG_HOME/Quintaro.Ini
ini_created() { [ -f "$ini" ]; }
deadline=$((SECONDS + 5))
until ini_created || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
check "Quintaro.Ini is created on the first start" ini_created
if ini_created; then
    check "its 1st entry is the default 'aaa - 200 pts'" ini_is 1st 'aaa - 200 pts'
    check "its 10th entry is the default 'jjj - 110 pts'" ini_is 10th 'jjj - 110 pts'
fi

# Before a game the Score button is disabled, so its mnemonic must not open the menu.
focus_main
keys alt+s
sleep 0.5
check "Alt+S opens nothing before a game" has_no_window popup
keys Escape

# New Game by mouse here; the whole game goes through the keyboard.
click_client 17 11
file_menu=$(wait_window 3 popup)
xdotool mousemove --window "$file_menu" 40 11 click 1
wait_for 3 "the File menu to close" window_gone "$file_menu"

keys alt+s
score_menu=$(wait_window 3 popup)
log "ok: after New Game, Alt+S opens the Score menu"
keys Escape
wait_for 3 "the Score menu to close" window_gone "$score_menu"

click_spin
sleep "$SPIN_SETTLE"
click_dice 1
shot after-spin-and-hold
game_exited && fail "the game ended while a die was being held"

# Exit, then change our mind: Escape answers No and the game carries on.
question=$(ask_to_exit)
log "ok: the exit question is up ($question)"
shot exit-question
keys Escape
wait_for 3 "the exit question to close after Escape" window_gone "$question"
sleep 0.3
game_exited && fail "the game exited although the question was answered No (code $(game_exit_code))"
check "the main window is still there after No" has_window main Quintaro

# Exit for real: Return takes the default Yes.
focus_main
question=$(ask_to_exit)
keys Return
expect_clean_exit "$question"

[ "$failures" -eq 0 ] || fail "$failures check(s) failed"
log "passed"
