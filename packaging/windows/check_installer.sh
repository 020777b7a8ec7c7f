#!/usr/bin/env bash
# The installer as a player meets it, under Wine in a fresh prefix of its own and a private X
# server: a silent install, the game started from where the installer put it, an earlier
# version's table in the Windows directory taken over and left as it was, a whole game played
# with the keyboard and its score recorded, and a silent uninstall that leaves nothing of the
# installation behind.
#   check_installer.sh SETUP.exe WORK_DIR    (screenshots go to WORK_DIR)
set -euo pipefail

setup=$(realpath "$1")
mkdir -p "$2"
work=$(cd "$2" && pwd)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
xvfb_pid=

log() { printf '[check_installer %s] %s\n' "$(date +%T)" "$*" >&2; }
fail() {
    log "FAIL: $*"
    exit 1
}
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# wait_for SECONDS WHAT COMMAND...
wait_for() {
    local seconds=$1 deadline=$((SECONDS + $1)) what=$2
    shift 2
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "waited $seconds s for $what"
        sleep 0.2
    done
}

rm -rf "$WINEPREFIX"
wineboot --init 2>/dev/null
wineserver -w
drive=$WINEPREFIX/drive_c
appdata=$(find "$drive/users" -maxdepth 4 -type d -path '*/AppData/Local' ! -path '*/Public/*' | head -1)
[ -d "$appdata" ] || fail "no AppData\\Local in the new prefix"

display_file=$work/display
: >"$display_file"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
wait_for 15 "Xvfb" grep -q '[0-9]' "$display_file"
export DISPLAY=":$(tr -dc '0-9' <"$display_file")"

# An earlier version's table, as it wrote it: ANSI text with CRLF line ends, in the Windows
# directory. Every entry is 1 point, so any whole game takes 1st place.
seeded=(aaa bbb ccc ddd eee fff ggg hhh iii jjj)
keys=(1st 2nd 3rd 4th 5th 6th 7th 8th 9th 10th)
old_table=$drive/windows/Quintaro.Ini
{
    printf '[High Score]\r\n'
    for rank in "${!keys[@]}"; do printf '%s=%s - 1 pts\r\n' "${keys[rank]}" "${seeded[rank]}"; done
} >"$old_table"
old_sum=$(sha256sum <"$old_table")

# The temporary folders are left out: Wine's is users\<user>\Temp, where NSIS's uninstaller runs a
# copy of itself from an empty ~nsuN.tmp folder that outlives it.
listing() {
    (cd "$drive" && find . ! -path './users/*/AppData/Local/Temp*' ! -path './users/*/Temp/*' | sort)
}
listing >"$work/before.txt"

started=$SECONDS
wine "$setup" /S
wineserver -w
log "silent install: $((SECONDS - started)) s"
installed=$drive/Program\ Files/Quintaro
for file in quintaro.exe uninstall.exe LICENSE.txt; do
    [ -f "$installed/$file" ] || fail "the installer put no $file in Program Files\\Quintaro"
done
shortcut=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Quintaro.lnk
[ -f "$shortcut" ] || fail "no Start-menu entry"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quintaro'
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
    fail "no entry in the list of installed programs"
log "ok: installed, with its Start-menu entry and its uninstall entry"

wine 'C:\Program Files\Quintaro\quintaro.exe' >"$work/game.log" 2>&1 &
game=$!
main_window() { xdotool search --onlyvisible --name '^Quintaro$' 2>/dev/null | head -1; }
# Asked again on every try: a "$(...)" in wait_for's arguments would be asked once only.
has_main_window() { test -n "$(main_window)"; }
wait_for 60 "the game's window" has_main_window
window=$(main_window)
sleep 2
own_table=$appdata/Quintaro.Ini
wait_for 10 "the game's own table" test -f "$own_table"
grep -q $'^1st=aaa - 1 pts\r$' "$own_table" || fail "the earlier table was not taken over: $(cat "$own_table")"
[ "$(sha256sum <"$old_table")" = "$old_sum" ] || fail "the earlier table was changed"
log "ok: the table in the Windows directory was taken over and left as it was"

key() {
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool key --delay 80 "$@"
}
key alt+f
sleep 0.5
key n
sleep 1
for turn in $(seq 1 13); do
    key space
    sleep 1.6
    key 1 2 3 4 5
    [ "$turn" -eq 1 ] && import -window root "$work/first-turn.png"
    key alt+s
    sleep 0.5
    # The Windows style lets the keys reach the used, disabled items too, as Windows' own menus
    # do: the turn's category is as many steps down as its turn, Ones first.
    xdotool key --delay 80 $(printf 'Down %.0s' $(seq "$turn")) Return
    sleep 0.6
done
initials() { xdotool search --onlyvisible --name '^High Score Table\.$' 2>/dev/null | head -1; }
has_initials() { test -n "$(initials)"; }
wait_for 10 "the initials box" has_initials
import -window root "$work/initials.png"
xdotool windowactivate --sync "$(initials)" 2>/dev/null || true
xdotool type --delay 80 KLV
xdotool key Return
# The game takes no keys while it records, so each key waits for the question it answers.
initials_gone() { ! has_initials; }
wait_for 15 "the initials box to close" initials_gone
game_windows() { xdotool search --onlyvisible --name '^Quintaro$' 2>/dev/null | wc -l; }
question_up() { [ "$(game_windows)" -ge 2 ]; }
question_gone() { [ "$(game_windows)" -le 1 ]; }
wait_for 15 "the play-again question" question_up
import -window root "$work/play-again.png"
xdotool key Escape
wait_for 10 "the play-again question to close on Escape" question_gone
first=$(tr -d '\r' <"$own_table" | sed -n 's/^1st=//p')
[[ "$first" =~ ^KLV\ -\ ([0-9]+)\ pts$ ]] || fail "1st entry is '$first', not KLV's score"
log "ok: a whole game recorded '$first' at the top of the taken-over table"
[ "$(sha256sum <"$old_table")" = "$old_sum" ] || fail "the earlier table was changed"

key alt+f
sleep 0.5
key e
wait_for 10 "the exit question" question_up
xdotool key Return
wait_for 15 "the game to end after the exit question" bash -c "! kill -0 $game 2>/dev/null"

wine 'C:\Program Files\Quintaro\uninstall.exe' /S
wineserver -w
[ ! -e "$installed" ] || fail "Program Files\\Quintaro is still there: $(ls "$installed")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstall entry is still there"; fi
listing | grep -v -e '/AppData/Local/Quintaro.Ini' >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >"$work/left.txt" || true
if grep -q '^>' "$work/left.txt"; then fail "the uninstaller left: $(grep '^>' "$work/left.txt")"; fi
log "ok: uninstalled, leaving nothing but the player's table in AppData\\Local"
