#!/usr/bin/env bash
# On a scaled screen (QT_SCALE_FACTOR), a screen reader or magnifier finds the dice and Spin
# where they are drawn, in the screen's pixels, not where they would be unscaled.
#   dbus-run-session -- scaled_extents.sh path/to/quintaro SCALE...
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin "$1"
shift
[ "$#" -gt 0 ] || fail "usage: $0 path/to/quintaro SCALE..."
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"

# Spin's place and size in the client area; the dice lie inside the dice area's one-pixel border.
readonly SPIN_GEOMETRY=(84 2 63 19)
readonly DICE_BORDER=1

start_accessibility_bus
# The reader's warnings go to a log of their own, so that its answers are all that comes back.
coproc EXTENTS { exec /usr/bin/python3 -u "$E2E_DIR/extents.py" 2>"$E2E_WORK/extents.log"; }
E2E_HELPERS+=("$EXTENTS_PID")

# near A B: within a pixel, as a scaled place may round either way.
near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }

# extents_scaled SCALE MAIN_X MAIN_Y: every control's extents are its unscaled place and size
# times SCALE, counted from the window's place on the screen.
extents_scaled() {
    local scale=$1 main_x=$2 main_y=$3 name x y w h ex ey ew eh ok=0 told=0 ended=0
    echo "$GAME_PID" >&"${EXTENTS[1]}"
    while read -r name x y w h <&"${EXTENTS[0]}"; do
        [ "$name" = end ] && { ended=1; break; }
        told=$((told + 1))
        case $name in
        Die_[1-5]) ex=$((CLIENT_X + DICE_BORDER + DIE_LEFT[${name#Die_} - 1])) ey=$((CLIENT_Y + DICE_BORDER + 31)) ew=66 eh=66 ;;
        Spin_Dice) ex=$((CLIENT_X + SPIN_GEOMETRY[0])) ey=$((CLIENT_Y + SPIN_GEOMETRY[1])) ew=${SPIN_GEOMETRY[2]} eh=${SPIN_GEOMETRY[3]} ;;
        *) log "the screen reader says: $name $x $y $w $h"; ok=1; continue ;;
        esac
        read -r ex ey ew eh < <(awk -v s="$scale" -v x="$ex" -v y="$ey" -v w="$ew" -v h="$eh" \
            'BEGIN { printf "%d %d %d %d\n", x * s + 0.5, y * s + 0.5, w * s + 0.5, h * s + 0.5 }')
        ex=$((main_x + ex)) ey=$((main_y + ey))
        if ! { near "$x" "$ex" && near "$y" "$ey" && near "$w" "$ew" && near "$h" "$eh"; }; then
            log "at scale $scale $name is at $x $y ${w}x$h for the screen reader, drawn at $ex $ey ${ew}x$eh"
            ok=1
        fi
    done
    # An answer cut short, or one that names no control, must not pass for a right one.
    [ "$ended" -eq 1 ] || { log "at scale $scale the screen reader stopped without its end"; ok=1; }
    [ "$told" -eq 6 ] || { log "at scale $scale the screen reader told of $told controls, not 6"; ok=1; }
    return "$ok"
}

for scale in "$@"; do
    QT_SCALE_FACTOR=$scale start_game
    wait_main_window
    read -r main_x main_y <<<"$(window_place)"
    # The dice come into sight, and so to a screen reader, once a game has begun.
    focus_main
    keys alt+f n
    shot "scale-$scale"
    check "at scale $scale the screen reader finds the dice and Spin where they are drawn" \
        extents_scaled "$scale" "$main_x" "$main_y"
    kill "$GAME_PID"
    # Bounded by the run's budget alone: a sanitized game's leak check at exit takes its time.
    until game_exited; do within_budget; sleep 0.05; done
done

[ "$failures" -eq 0 ] || fail "$failures check(s) failed"
log "passed"
