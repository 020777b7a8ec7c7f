#!/usr/bin/env bash
# Under a real window manager (openbox): neither the frame nor the window manager's own resize
# changes the window's size; maximising, by the button or by a double-click on the title bar,
# spreads toolbar, dice area and status bar over the screen; restoring brings the fixed size back.
#   window_manager.sh path/to/quintaro
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin "$@"

readonly NORMAL_SIZE=413x153
readonly SCREEN_WIDTH=1024 SCREEN_HEIGHT=768
# The maximise button, 31 pixels in from the window's right edge, and a free spot of the drawn
# title bar, in window coordinates.
readonly MAXIMIZE_FROM_RIGHT=31 MAXIMIZE_Y=12
readonly TITLE_X=200 TITLE_Y=12

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
wait_for 10 "openbox to manage the screen" wm_running
log "openbox is running"

size_is() { [ "$(window_size "$MAIN_WINDOW")" = "$1" ]; }
maximised() {
    local width height
    IFS=x read -r width height <<<"$(window_size "$MAIN_WINDOW")"
    [ "$width" -ge $((SCREEN_WIDTH - 4)) ] && [ "$height" -ge $((SCREEN_HEIGHT - 4)) ]
}
# Whatever happens to a size, it happens within this; a refusal is only seen by waiting it out.
settle() { sleep 0.7; }

# window_pixel X Y: the colour at a window position as ImageMagick names it, e.g. srgb(0,128,0).
window_pixel() {
    import -window "$MAIN_WINDOW" "$E2E_WORK/window.png"
    convert "$E2E_WORK/window.png" -format "%[pixel:p{$1,$2}]" info:
}
is_green() { [ "$(window_pixel "$1" "$2")" = 'srgb(0,128,0)' ]; }
is_not_green() { ! is_green "$@"; }

start_game
wait_main_window
wait_for 5 "the window at its size of $NORMAL_SIZE" size_is "$NORMAL_SIZE"
focus_main
shot normal

# drag BUTTON: drags from where the pointer is, in steps, as the window manager wants to see it.
drag() {
    xdotool mousedown "$1" sleep 0.1 mousemove_relative 20 20 sleep 0.1 \
        mousemove_relative 100 100 sleep 0.1 mousemove_relative 100 100 sleep 0.1 mouseup "$1"
}

# The drawn frame's corner, the window manager's own Alt + right-drag, and a resize request.
normal_place=$(window_place)
xdotool mousemove --window "$MAIN_WINDOW" 412 152
drag 1
settle
check "dragging the frame's corner leaves the window at $NORMAL_SIZE" size_is "$NORMAL_SIZE"
xdotool mousemove --window "$MAIN_WINDOW" 300 100 keydown alt
drag 3
xdotool keyup alt
settle
check "Alt + right-drag leaves the window at $NORMAL_SIZE" size_is "$NORMAL_SIZE"
xdotool windowsize "$MAIN_WINDOW" 700 500
settle
check "a request to resize leaves the window at $NORMAL_SIZE" size_is "$NORMAL_SIZE"

# Maximised: client x from 3, client y from 21; toolbar 23 high at the top, status bar 19 at the
# bottom, the dice area between, and the banner still over the five dice at their places.
xdotool mousemove --window "$MAIN_WINDOW" $((413 - MAXIMIZE_FROM_RIGHT)) "$MAXIMIZE_Y" click 1
wait_for 5 "the window to fill the screen" maximised
sleep 0.3
shot maximised
read -r width height < <(window_size "$MAIN_WINDOW" | tr x ' ')
check "the dice area reaches the far right, above the status bar" \
    is_green $((width - 20)) $((height - 3 - 19 - 10))
check "the status bar spans the bottom" is_not_green $((width - 20)) $((height - 3 - 9))
check "the toolbar spans the top" is_not_green $((width - 20)) $((21 + 11))
check "the banner still covers the dice at their places" is_not_green 200 $((21 + 23 + 40))
check "the dice area fills the space beside them" is_green 600 $((21 + 23 + 40))
check "the dice area fills the space below them" is_green 200 $((21 + 23 + 200))

xdotool mousemove --window "$MAIN_WINDOW" $((width - MAXIMIZE_FROM_RIGHT)) "$MAXIMIZE_Y" click 1
wait_for 5 "the window to be restored to $NORMAL_SIZE" size_is "$NORMAL_SIZE"
log "ok: the button restores the window to $NORMAL_SIZE"
check "restored, the window is back in its place" [ "$(window_place)" = "$normal_place" ]

xdotool mousemove --window "$MAIN_WINDOW" "$TITLE_X" "$TITLE_Y" click --repeat 2 --delay 80 1
wait_for 5 "a double-click on the title bar to maximise the window" maximised
log "ok: a double-click on the title bar maximises"
xdotool mousemove --window "$MAIN_WINDOW" "$TITLE_X" "$TITLE_Y" click --repeat 2 --delay 80 1
wait_for 5 "a second double-click to restore the window" size_is "$NORMAL_SIZE"
log "ok: a second double-click restores"
check "and the window is back in its place" [ "$(window_place)" = "$normal_place" ]

xdotool windowsize "$MAIN_WINDOW" 700 500
settle
check "restored, the window still refuses a resize" size_is "$NORMAL_SIZE"

# A dialog opens centred over the window and cannot be resized either.
question=$(ask_to_exit)
sleep 0.3
shot dialog
read -r main_x main_y <<<"$(window_place)"
read -r dialog_x dialog_y <<<"$(window_place "$question")"
read -r dialog_w dialog_h < <(window_size "$question" | tr x ' ')
off_x=$((dialog_x + dialog_w / 2 - main_x - 413 / 2))
off_y=$((dialog_y + dialog_h / 2 - main_y - 153 / 2))
log "the dialog's centre is ${off_x},${off_y} from the window's"
centred() { [ "${off_x#-}" -le 3 ] && [ "${off_y#-}" -le 12 ]; }
check "the dialog opens centred over the window" centred
dialog_size=$(window_size "$question")
xdotool windowsize "$question" 700 500
settle
check "the dialog refuses a resize" [ "$(window_size "$question")" = "$dialog_size" ]
keys Return
expect_clean_exit "$question"

[ "$failures" -eq 0 ] || fail "$failures check(s) failed"
log "passed"
