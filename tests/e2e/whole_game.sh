#!/usr/bin/env bash
# A whole game played through the real window: every turn spins once, holds all five dice and
# takes the first open category, until the game is over and the result enters the table.
# With "keyboard" the game is played with key presses alone: no mouse event at all.
#   whole_game.sh path/to/quintaro [mouse|keyboard]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin "$@"
readonly INPUT=${2:-mouse}

# spin TURN: Space and Return take turns at pressing Spin.
spin() {
    if [ "$INPUT" = mouse ]; then
        click_spin
    elif [ $(($1 % 2)) -eq 1 ]; then
        keys space
    else
        keys Return
    fi
}

# Digits on the main row and on the keypad both click their dice.
hold_all() {
    if [ "$INPUT" = mouse ]; then
        click_dice 1 2 3 4 5
    else
        keys 1 2 3 KP_4 KP_5
    fi
}

# Every seeded entry is 1 point, so any real game beats them all and takes 1st place; the
# initials differ so that the shift down the table shows.
seeded=(aaa bbb ccc ddd eee fff ggg hhh iii jjj)
{
    echo '[High Score]'
    for rank in "${!RANK_KEYS[@]}"; do
        echo "${RANK_KEYS[rank]}=${seeded[rank]} - 1 pts"
    done
} >"$XDG_CONFIG_HOME/Quintaro.Ini"

readonly CATEGORIES=13
readonly MOST_TURNS=20

start_game
wait_main_window
focus_main
shot startup

keys alt+f
wait_window 3 popup >/dev/null
keys n

turn=0
while :; do
    turn=$((turn + 1))
    [ "$turn" -le "$MOST_TURNS" ] || fail "the game was not over after $MOST_TURNS turns"
    within_budget
    has_no_window dialog || fail "a dialog is up at the start of turn $turn: $(windows dialog)"

    spin "$turn"
    sleep "$SPIN_SETTLE"
    hold_all
    if [ "$turn" -eq 1 ]; then shot after-spin-and-hold; fi

    # Holding all five makes the open categories choosable; Down lands on the first of them.
    keys alt+s
    score_menu=$(wait_window 3 popup) || fail "turn $turn: Alt+S opened no Score menu"
    keys Down Return
    wait_for 3 "turn $turn: the Score menu to close on Return (was nothing choosable?)" \
        window_gone "$score_menu"

    if [ "$turn" -ge "$CATEGORIES" ]; then
        # The last category may be Quintaro scored with five of a kind, which leaves it open.
        deadline=$((SECONDS + 2))
        until has_window dialog || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
        has_window dialog && break
    fi
done
log "the game ended after $turn turns"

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
    expected="${seeded[rank - 1]} - 1 pts"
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
