#!/usr/bin/env bash
# From the very first launch, under a window manager or none: the File, Score and system menus
# drop from their buttons, the exit question opens centred over the window, a drag on the title
# bar moves the window by exactly the pointer's travel, and a screen reader finds the dice and
# Spin where they are on screen. Each launch is a fresh game, as a new player would start it;
# how the window manager takes a new window in is a race, so one launch proves little.
# Under twm and awesome, which frame every window whatever it asks, the game draws no title bar
# of its own, so there is one; awesome places every new window itself, dialogs included. Under
# matchbox, which activates a dialog by focusing its owner first, the exit question still takes
# the key that answers it.
#   dbus-run-session -- placement.sh path/to/quintaro openbox|icewm|fluxbox|twm|awesome|matchbox|none [LAUNCHES]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin "$1"
readonly WM=${2:?usage: $0 path/to/quintaro WINDOW-MANAGER [LAUNCHES]}
readonly LAUNCHES=${3:-20}

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"

# The pointer's travel in a drag, and where on the title bar it starts, in window coordinates.
readonly DRAG_X=40 DRAG_Y=30
readonly TITLE_X=200 TITLE_Y=12
# The system menu's box on the title bar, in window coordinates.
readonly SYSTEM_MENU_X=13 SYSTEM_MENU_Y=12
# Spin's place and size in the client area; the dice lie inside the dice area's one-pixel border.
readonly SPIN_GEOMETRY=(84 2 63 19)
readonly DICE_BORDER=1

# The window managers keep their settings under HOME; each run starts from their defaults.
export HOME=$E2E_WORK/home
mkdir -p "$HOME"
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
case $WM in
openbox) openbox --sm-disable >"$E2E_WORK/wm.log" 2>&1 & E2E_HELPERS+=($!) ;;
icewm) icewm >"$E2E_WORK/wm.log" 2>&1 & E2E_HELPERS+=($!) ;;
fluxbox) fluxbox >"$E2E_WORK/wm.log" 2>&1 & E2E_HELPERS+=($!) ;;
twm) twm >"$E2E_WORK/wm.log" 2>&1 & E2E_HELPERS+=($!) ;;
awesome) awesome >"$E2E_WORK/wm.log" 2>&1 & E2E_HELPERS+=($!) ;;
matchbox) matchbox-window-manager >"$E2E_WORK/wm.log" 2>&1 & E2E_HELPERS+=($!) ;;
none) ;;
*) fail "no such window manager here: $WM" ;;
esac
# twm names no supporting window; that it took the root's redirection is told by its frames.
case $WM in
none) ;;
twm) sleep 1 ;;
*) wait_for 10 "$WM to manage the screen" wm_running; log "$WM is running" ;;
esac
# Whether the window manager frames every window, and whether it lets dialogs say where they go:
# awesome's default rules place every new window, dialogs included, where it overlaps no other
# and lies on the screen, whatever place the window asks for, so no program can centre its
# dialogs there.
case $WM in
twm | awesome) FRAMES_ALL=yes ;;
*) FRAMES_ALL=no ;;
esac
case $WM in
awesome) PLACES_DIALOGS=yes ;;
*) PLACES_DIALOGS=no ;;
esac

[[ $(xwininfo -root) =~ Window\ id:\ (0x[0-9a-f]+) ]] || fail "xwininfo finds no root window"
readonly ROOT_WINDOW=${BASH_REMATCH[1]}

# One screen reader serves every launch: a process id in, the controls' extents out.
start_accessibility_bus
coproc EXTENTS { exec /usr/bin/python3 -u "$E2E_DIR/extents.py" 2>"$E2E_WORK/extents.log"; }
E2E_HELPERS+=("$EXTENTS_PID")

# frame_extents WINDOW: the window manager's frame around it as "left right top bottom".
frame_extents() {
    if [[ $(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) =~ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+)$ ]]; then
        echo "${BASH_REMATCH[@]:1}"
    else
        echo 0 0 0 0
    fi
}

# frame_box WINDOW: "X Y WIDTH HEIGHT" of what the window manager put around the window (its
# ancestor just below the root), or of the window itself when it is not framed.
frame_box() {
    local window=$1
    while [[ $(xwininfo -children -id "$window") =~ Parent\ window\ id:\ (0x[0-9a-f]+) ]] &&
        [ "${BASH_REMATCH[1]}" != "$ROOT_WINDOW" ]; do
        window=${BASH_REMATCH[1]}
    done
    # Its place is its border's outer corner, its size the inside; the border counts as frame.
    window_geometry "$window"
    local b=${WINDOW_GEOMETRY[4]}
    echo "${WINDOW_GEOMETRY[0]} ${WINDOW_GEOMETRY[1]} $((WINDOW_GEOMETRY[2] + 2 * b)) $((WINDOW_GEOMETRY[3] + 2 * b))"
}

# popup_at WHAT X Y: the one open popup menu lies with its corner at X, Y; then it is closed.
popup_at() {
    local what=$1 popup place
    popup=$(wait_window 3 popup)
    place=$(window_place "$popup")
    check "launch $launch: the $what menu at its button ($2 $3; it is at $place)" [ "$place" = "$2 $3" ]
    keys Escape
    wait_for 3 "the $what menu to close" window_gone "$popup"
}

# extents_match: what the screen reader tells of the dice and Spin is where they are drawn.
extents_match() {
    local main_x=$1 main_y=$2 name x y w h expected ok=0 told=0 ended=0
    echo "$GAME_PID" >&"${EXTENTS[1]}"
    while read -r name x y w h <&"${EXTENTS[0]}"; do
        [ "$name" = end ] && { ended=1; break; }
        told=$((told + 1))
        case $name in
        Die_[1-5])
            expected="$((main_x + CLIENT_X + DICE_BORDER + DIE_LEFT[${name#Die_} - 1])) $((main_y + CLIENT_Y + DICE_BORDER + 31)) 66 66" ;;
        Spin_Dice)
            expected="$((main_x + CLIENT_X + SPIN_GEOMETRY[0])) $((main_y + CLIENT_Y + SPIN_GEOMETRY[1])) ${SPIN_GEOMETRY[2]} ${SPIN_GEOMETRY[3]}" ;;
        *)
            log "launch $launch: the screen reader says: $name $x $y $w $h"
            ok=1
            continue ;;
        esac
        if [ "$x $y $w $h" != "$expected" ]; then
            log "launch $launch: $name is at $x $y $w $h for the screen reader, on screen at $expected"
            ok=1
        fi
    done
    if [ "$ended" -eq 0 ]; then
        log "launch $launch: the screen reader ended without an answer: $(cat "$E2E_WORK/extents.log")"
        return 1
    fi
    [ "$told" -eq 6 ] || { log "launch $launch: the screen reader told of $told controls, not 6"; ok=1; }
    return "$ok"
}

# centred_over DIALOG X Y: the window's centre is the dialog's, counted with its frame or
# without (which one depends on whether the window manager let the dialog say where it goes).
centred_over() {
    local dialog=$1 centre_x=$2 centre_y=$3 left right top bottom x y w h
    read -r left right top bottom <<<"$(frame_extents "$dialog")"
    window_geometry "$dialog"
    read -r x y w h _ <<<"${WINDOW_GEOMETRY[*]}"
    local inner_x=$((2 * x + w)) inner_y=$((2 * y + h))
    local outer_x=$((inner_x - left + right)) outer_y=$((inner_y - top + bottom))
    # In doubled coordinates, so that odd sizes need no rounding; one pixel either way.
    between() { [ "$1" -ge $(($2 < $3 ? $2 - 2 : $3 - 2)) ] && [ "$1" -le $(($2 > $3 ? $2 + 2 : $3 + 2)) ]; }
    between $((2 * centre_x)) "$inner_x" "$outer_x" && between $((2 * centre_y)) "$inner_y" "$outer_y"
}

# owned_by_main DIALOG: the window manager is told the dialog belongs to the main window.
owned_by_main() {
    xprop -id "$1" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$MAIN_WINDOW")\$"
}

# fixed_size DIALOG: the window manager is told the dialog's least and largest size are its size.
fixed_size() {
    local hints size
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    size=$(window_size "$1")
    grep -q "minimum size: ${size/x/ by }\$" <<<"$hints" && grep -q "maximum size: ${size/x/ by }\$" <<<"$hints"
}

# on_screen WINDOW: the window with its frame lies wholly on the screen.
on_screen() {
    local x y w h screen_w screen_h
    read -r x y w h <<<"$(frame_box "$1")"
    read -r screen_w screen_h <<<"$(xwininfo -root | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }')"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] && [ $((y + h)) -le "$screen_h" ]
}

drag_title_bar() {
    xdotool mousemove --window "$MAIN_WINDOW" "$TITLE_X" "$TITLE_Y" mousedown 1 sleep 0.1 \
        mousemove_relative -- $((DRAG_X / 2)) $((DRAG_Y / 2)) sleep 0.1 \
        mousemove_relative -- $((DRAG_X / 2)) $((DRAG_Y / 2)) sleep 0.2 mouseup 1
}

# settles_at PLACE: the window comes to PLACE within a few seconds; says where it is if not.
settles_at() {
    local deadline=$((SECONDS + 3))
    until [ "$(window_place)" = "$1" ]; do
        [ "$SECONDS" -lt "$deadline" ] || { log "the window is at $(window_place), not $1"; return 1; }
        sleep 0.05
    done
}

# one_title_bar: the game's own bar where the window manager leaves it out, else none.
one_title_bar() {
    if [ "$FRAMES_ALL" = yes ]; then ! own_caption; else own_caption; fi
}

for launch in $(seq 1 "$LAUNCHES"); do
    start_game
    wait_main_window
    # A frame put round the window after it is shown comes a moment later.
    [ "$FRAMES_ALL" = yes ] && wait_for 3 "the game to leave its title bar to $WM" \
        eval '[ "$(window_size "$MAIN_WINDOW")" = 407x129 ]'
    check "launch $launch: one title bar (the window is $(window_size "$MAIN_WINDOW"))" one_title_bar
    read -r main_x main_y <<<"$(window_place)"
    focus_main
    [ "$launch" -eq 1 ] && shot first-launch

    keys alt+f
    [ "$launch" -eq 1 ] && { wait_window 3 popup >/dev/null; shot first-launch-file-menu; }
    popup_at File $((main_x + CLIENT_X + 2)) $((main_y + CLIENT_Y + 2 + 19))
    if own_caption; then
        xdotool mousemove --window "$MAIN_WINDOW" "$SYSTEM_MENU_X" "$SYSTEM_MENU_Y" click 1
        popup_at system $((main_x + CLIENT_X)) $((main_y + CLIENT_Y))
    fi
    # The dice come into sight, and so to a screen reader, once a game has begun.
    keys alt+f n
    check "launch $launch: the screen reader finds the dice and Spin where they are" \
        extents_match "$main_x" "$main_y"
    keys alt+s
    popup_at Score $((main_x + CLIENT_X + 33)) $((main_y + CLIENT_Y + 2 + 19))

    if [ "$WM" != none ] && own_caption; then
        drag_title_bar
        check "launch $launch: the drag moves the window by $DRAG_X, $DRAG_Y" \
            settles_at "$((main_x + DRAG_X)) $((main_y + DRAG_Y))"
        read -r main_x main_y <<<"$(window_place)"
    fi

    question=$(ask_to_exit)
    read -r frame_x frame_y frame_w frame_h <<<"$(frame_box "$MAIN_WINDOW")"
    window_geometry "$question"
    question_box="${WINDOW_GEOMETRY[0]} ${WINDOW_GEOMETRY[1]} ${WINDOW_GEOMETRY[2]}x${WINDOW_GEOMETRY[3]}"
    if [ "$PLACES_DIALOGS" = yes ]; then
        # Where it goes is the window manager's choice, not the game's: what the game can still
        # see to is that it is the main window's own, of fixed size, and wholly on the screen.
        check "launch $launch: $WM placed the exit question itself (at $question_box): owned by the main window, of fixed size, on the screen" \
            eval 'owned_by_main "$question" && fixed_size "$question" && on_screen "$question"'
    else
        check "launch $launch: the exit question opens centred over the window (its frame at $frame_x,$frame_y ${frame_w}x$frame_h, the question at $question_box)" \
            centred_over "$question" $((frame_x + frame_w / 2)) $((frame_y + frame_h / 2))
    fi
    keys Return
    expect_clean_exit "$question"
done

[ "$failures" -eq 0 ] || fail "$failures check(s) failed in $LAUNCHES launches under $WM"
log "passed: $LAUNCHES launches under $WM"
