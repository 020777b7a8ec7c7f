# Shared by the end-to-end scripts: a private X server, the game under it, and the small
# vocabulary the scenarios are written in. Source it, then call e2e_begin "$@".
#
# Everything here runs against the real clock, so every wait polls with a deadline: a broken
# build must fail in seconds, not hang until CTest gives up. A poll starts no process for what
# bash does itself: on a loaded machine each one started costs tens of milliseconds.

set -euo pipefail

# The drawn frame and title bar sit above the client area; every client position is offset by them.
# Under a window manager that frames every window anyway the game draws neither: see own_caption.
CLIENT_X=3
CLIENT_Y=21
# Client-area x of the five dice (all 66 x 66 at client y 31).
readonly DIE_LEFT=(8 87 166 245 324)
# A spin lasts about a second; nothing on screen tells a script when it is over.
# shellcheck disable=SC2034 # used by the scenarios
readonly SPIN_SETTLE=${QUINTARO_E2E_SPIN_SETTLE:-1.3}
# Every wait also gives up once a whole run has taken this long, well inside CTest's timeout,
# so that this script, not CTest, stops the game and the X server it started.
readonly RUN_BUDGET=${QUINTARO_E2E_BUDGET:-100}

E2E_NAME=$(basename "$0" .sh)
E2E_WORK=
XVFB_PID=
WESTON_PID=
GAME_PID=
GAME_WATCHER=
MAIN_WINDOW=
# What a script starts beside the game (a window manager, a compositor, a bus, a screen reader):
# stopped first at the end, so none of them sees the game go away.
E2E_HELPERS=()

# The folder of these scripts, where their helpers are.
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The real clock in microseconds.
now_us() { NOW_US=${EPOCHREALTIME//[!0-9]/}; }

# On stderr, so that a helper whose output is captured can still say why it failed.
log() {
    local now=$EPOCHREALTIME
    printf '[%s %(%T)T.%s] %s\n' "$E2E_NAME" "${now%[!0-9]*}" "${now: -6:3}" "$*" >&2
}

fail() {
    log "FAIL: $*"
    exit 1
}

# stop_process PID: asks the process to end, and kills it if it has not within three seconds.
stop_process() {
    kill "$1" 2>/dev/null || return 0
    local patience=$((SECONDS + 3))
    while kill -0 "$1" 2>/dev/null && [ "$SECONDS" -lt "$patience" ]; do sleep 0.05; done
    kill -KILL "$1" 2>/dev/null || true
}

# Stops everything the script started, and only that; it cannot stop half-way, as a process
# left running would hold CTest's output pipe until CTest gives up.
e2e_stop() {
    set +e
    local pid
    for pid in "${E2E_HELPERS[@]}"; do stop_process "$pid"; done
    E2E_HELPERS=()
    game_is_ours && stop_process "$GAME_PID"
    [ -n "$XVFB_PID" ] && stop_process "$XVFB_PID"
    XVFB_PID=
    wait
}

e2e_cleanup() {
    local status=$?
    trap - EXIT
    e2e_stop
    if [ -n "$E2E_WORK" ]; then
        if [ "$status" -ne 0 ]; then
            for file in game.log xvfb.log; do
                [ -s "$E2E_WORK/$file" ] && { log "--- $file"; cat "$E2E_WORK/$file"; }
            done
            if [ -f "$XDG_CONFIG_HOME/Quintaro.Ini" ]; then
                log "--- Quintaro.Ini"
                cat "$XDG_CONFIG_HOME/Quintaro.Ini"
            fi
        fi
        rm -rf "$E2E_WORK"
    fi
    exit "$status"
}

# e2e_prepare BINARY: a fresh configuration folder and runtime folder, removed at the end;
# BINARY is kept in GAME_BINARY.
e2e_prepare() {
    GAME_BINARY=${1:?usage: $0 path/to/quintaro}
    [ -x "$GAME_BINARY" ] || fail "not an executable: $GAME_BINARY"
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/quintaro-e2e.XXXXXX")
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    export XDG_CONFIG_HOME=$E2E_WORK/config
    export XDG_RUNTIME_DIR=$E2E_WORK/runtime
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # Only matters for a sanitized build, whose leak check would otherwise trip over the D-Bus
    # client library that Qt's xcb platform brings along.
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$E2E_DIR/lsan.supp"
}

# e2e_begin BINARY: as e2e_prepare, and a fresh X server for the game.
e2e_begin() {
    e2e_prepare "$1"
    # The unit tests run offscreen and CTest may hand that on; these tests need the real thing.
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    start_xvfb
}

start_xvfb() {
    local fd_file=$E2E_WORK/display
    : >"$fd_file"
    # -displayfd lets the server pick a free display and say which once it accepts clients;
    # -noreset keeps it from resetting, and refusing the game, when a probe such as xprop hangs up.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fd_file" >"$E2E_WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local deadline=$((SECONDS + 15))
    while [[ $(<"$fd_file") != *[0-9]* ]]; do
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start"
        [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb gave no display number in 15 s"
        sleep 0.05
    done
    DISPLAY=":$(tr -dc '0-9' <"$fd_file")"
    export DISPLAY
    log "Xvfb on $DISPLAY"
}

# start_weston [X-DISPLAY]: weston on a socket of this run's own, in WESTON_PID: its headless
# compositor, which has no input devices, or one in a window on that X server, with a keyboard
# and a pointer as a desktop has.
start_weston() {
    export WAYLAND_DISPLAY=quintaro-e2e
    local backend=(--backend=headless-backend.so)
    [ -n "${1-}" ] && backend=(--backend=x11-backend.so --use-pixman)
    DISPLAY=${1-} weston "${backend[@]}" --socket="$WAYLAND_DISPLAY" --idle-time=0 \
        >>"$E2E_WORK/weston.log" 2>&1 &
    WESTON_PID=$!
    E2E_HELPERS+=("$WESTON_PID")
    wait_for 10 "weston's socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
    log "weston on $WAYLAND_DISPLAY"
}

# kill_weston: the compositor dies under its clients, as when it crashes.
kill_weston() {
    kill "$WESTON_PID"
    wait "$WESTON_PID" 2>/dev/null || true
    local pid others=()
    for pid in "${E2E_HELPERS[@]}"; do [ "$pid" = "$WESTON_PID" ] || others+=("$pid"); done
    E2E_HELPERS=("${others[@]}")
    WESTON_PID=
}

# start_game: runs the game in the background; its exit code lands in $E2E_WORK/game.rc.
# Both files are gone before the game starts and come whole by a rename, so that a later
# launch never reads the last one's process id, or half of its own.
start_game() {
    rm -f "$E2E_WORK/game.pid" "$E2E_WORK/game.rc"
    WINDOW_KINDS=()
    (
        "$GAME_BINARY" >>"$E2E_WORK/game.log" 2>&1 &
        echo $! >"$E2E_WORK/game.pid.new"
        mv "$E2E_WORK/game.pid.new" "$E2E_WORK/game.pid"
        rc=0
        wait $! || rc=$?
        echo "$rc" >"$E2E_WORK/game.rc.new"
        mv "$E2E_WORK/game.rc.new" "$E2E_WORK/game.rc"
    ) &
    GAME_WATCHER=$!
    wait_for 5 "the game's process id" test -s "$E2E_WORK/game.pid"
    GAME_PID=$(cat "$E2E_WORK/game.pid")
    log "game started, pid $GAME_PID"
}

# Whether GAME_PID is still the game: the child of the shell that waits for it, which has not
# yet reaped it, so its process id cannot have gone to another.
game_is_ours() {
    [ -n "$GAME_PID" ] && [ "$(ps -o ppid= -p "$GAME_PID" 2>/dev/null | tr -d ' ')" = "$GAME_WATCHER" ]
}

game_exited() { [ -s "$E2E_WORK/game.rc" ]; }

game_exit_code() { cat "$E2E_WORK/game.rc"; }

# wait_for SECONDS DESCRIPTION COMMAND...: polls COMMAND until it succeeds.
wait_for() {
    local limit=$1 what=$2
    shift 2
    local deadline
    now_us
    deadline=$((NOW_US + limit * 1000000))
    until "$@"; do
        now_us
        [ "$NOW_US" -lt "$deadline" ] || fail "waited ${limit} s for $what"
        within_budget
        sleep 0.05
    done
}

# check DESCRIPTION COMMAND...: a check whose failure should not hide what the rest of the run
# would show; it is counted in $failures.
failures=0
check() {
    local what=$1
    shift
    if "$@"; then
        log "ok: $what"
    else
        log "FAILED: $what"
        failures=$((failures + 1))
    fi
}

within_budget() {
    [ "$SECONDS" -lt "$RUN_BUDGET" ] || fail "the run has taken more than $RUN_BUDGET s"
}

# The game's windows, told apart the way X sees them: popup menus are override-redirect,
# dialogs carry the dialog window type, and the main window is neither.
# A window that vanishes while it is looked at has no kind.
window_kind() {
    local window=$1 info type
    info=$(xwininfo -id "$window" 2>/dev/null) || return 0
    [[ $info == *'Map State: IsViewable'* ]] || return 0
    if [[ $info == *'Override Redirect State: yes'* ]]; then
        echo popup
        return 0
    fi
    type=$(xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null) || return 0
    if [[ $type == *_NET_WM_WINDOW_TYPE_DIALOG* ]]; then
        echo dialog
    else
        echo main
    fi
}

# The kind of each window of the running game seen so far, by id. A window's kind is fixed when
# it is made, so it is asked of the X server once, not at every poll; a new game's ids may be
# the last one's, so start_game forgets them.
declare -A WINDOW_KINDS=()

# find_windows KIND [TITLE]: FOUND_WINDOWS=(the ids of the game's visible windows of that kind,
# with exactly that title when one is given). Popup menus carry no title worth matching.
find_windows() {
    local kind=$1 title=${2-} window found
    FOUND_WINDOWS=()
    for window in $(xdotool search --onlyvisible --class '^Quintaro$' 2>/dev/null || true); do
        if [ -z "${WINDOW_KINDS[$window]-}" ]; then
            found=$(window_kind "$window")
            [ -n "$found" ] || continue
            WINDOW_KINDS[$window]=$found
        fi
        [ "${WINDOW_KINDS[$window]}" = "$kind" ] || continue
        if [ -n "$title" ] && [ "$(xdotool getwindowname "$window" 2>/dev/null)" != "$title" ]; then
            continue
        fi
        FOUND_WINDOWS+=("$window")
    done
}

# windows KIND [TITLE]: the ids that find_windows finds, one a line.
windows() {
    find_windows "$@"
    [ "${#FOUND_WINDOWS[@]}" -eq 0 ] || printf '%s\n' "${FOUND_WINDOWS[@]}"
}

has_window() { find_windows "$@"; [ "${#FOUND_WINDOWS[@]}" -gt 0 ]; }
has_no_window() { find_windows "$@"; [ "${#FOUND_WINDOWS[@]}" -eq 0 ]; }

# wait_window SECONDS KIND [TITLE]: waits for exactly one such window and prints its id.
wait_window() {
    local limit=$1 kind=$2 title=${3-}
    wait_for "$limit" "a $kind window${title:+ titled \"$title\"}" has_window "$kind" "$title"
    [ "${#FOUND_WINDOWS[@]}" -eq 1 ] ||
        fail "more than one $kind window${title:+ titled \"$title\"}: ${FOUND_WINDOWS[*]}"
    echo "${FOUND_WINDOWS[0]}"
}

window_gone() { [[ $(xwininfo -id "$1" 2>/dev/null) != *'Map State: IsViewable'* ]]; }

main_window_or_exit() { has_window main Quintaro || game_exited; }

wait_main_window() {
    wait_for 10 'the main window titled "Quintaro"' main_window_or_exit
    game_exited && fail "the game exited with code $(game_exit_code) before showing its window"
    MAIN_WINDOW=$(wait_window 1 main Quintaro)
    log "main window $MAIN_WINDOW: $(window_size "$MAIN_WINDOW")"
}

# own_caption: whether the main window draws its own title bar and frame (413 x 153) rather than
# leaving them to the window manager's frame (407 x 129); sets the client offsets to match.
own_caption() {
    if [ "$(window_size "$MAIN_WINDOW")" = 407x129 ]; then
        CLIENT_X=0 CLIENT_Y=0
        return 1
    fi
    CLIENT_X=3 CLIENT_Y=21
}

window_size() {
    window_geometry "$1"
    echo "${WINDOW_GEOMETRY[2]}x${WINDOW_GEOMETRY[3]}"
}

# window_place [WINDOW]: the screen position of the main window, or of WINDOW, as "X Y".
window_place() {
    window_geometry "${1:-$MAIN_WINDOW}"
    echo "${WINDOW_GEOMETRY[0]} ${WINDOW_GEOMETRY[1]}"
}

# window_geometry WINDOW: WINDOW_GEOMETRY=(X Y WIDTH HEIGHT BORDER-WIDTH) as one xwininfo tells
# them, X and Y on the screen; empty where the window has gone.
window_geometry() {
    local info field
    WINDOW_GEOMETRY=()
    info=$(xwininfo -id "$1") || return 0
    for field in 'Absolute upper-left X' 'Absolute upper-left Y' '  Width' '  Height' 'Border width'; do
        [[ $info =~ $field:\ +(-?[0-9]+) ]] && WINDOW_GEOMETRY+=("${BASH_REMATCH[1]}") || WINDOW_GEOMETRY+=("")
    done
}

# Xvfb has no window manager to hand the focus back to the main window when a dialog closes,
# as any desktop would; without this the next key press goes nowhere.
focus_main() { xdotool windowfocus --sync "$MAIN_WINDOW"; }

# click_client X Y: a left click at a position in the main window's client area.
click_client() {
    xdotool mousemove --window "$MAIN_WINDOW" $((CLIENT_X + $1)) $((CLIENT_Y + $2)) click 1
}

click_spin() { click_client 115 11; }

# click_dice N...: a click in the middle of each of those dice (1..5), in one go.
click_dice() {
    local steps=() n
    for n in "$@"; do
        steps+=(mousemove --window "$MAIN_WINDOW" $((CLIENT_X + DIE_LEFT[n - 1] + 33))
                $((CLIENT_Y + 31 + 33)) click 1)
    done
    xdotool "${steps[@]}"
}

keys() { xdotool key --delay 30 "$@"; }

# shot NAME: a screenshot for a human to look at, only when QUINTARO_E2E_SHOTS names a folder.
shot() {
    [ -n "${QUINTARO_E2E_SHOTS:-}" ] || return 0
    if ! command -v import >/dev/null; then
        log "no screenshot $1: ImageMagick's import is missing"
        return 0
    fi
    mkdir -p "$QUINTARO_E2E_SHOTS"
    import -window root "$QUINTARO_E2E_SHOTS/$E2E_NAME-$1.png" || log "screenshot $1 failed"
}

# ini_value KEY: the value of KEY in the [High Score] section of Quintaro.Ini.
ini_value() {
    [ -f "$XDG_CONFIG_HOME/Quintaro.Ini" ] || fail "there is no $XDG_CONFIG_HOME/Quintaro.Ini"
    awk -v key="$1" '
        { sub(/\r$/, "") }
        /^\[/ { section = $0; next }
        section == "[High Score]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$XDG_CONFIG_HOME/Quintaro.Ini"
}

# shellcheck disable=SC2034 # used by the scenarios
readonly RANK_KEYS=(1st 2nd 3rd 4th 5th 6th 7th 8th 9th 10th)

# ask_to_exit: chooses File › Exit from the keyboard and prints the window of the question it asks.
ask_to_exit() {
    keys alt+f
    wait_window 3 popup >/dev/null
    keys e
    wait_window 5 dialog Quintaro
}

# expect_clean_exit QUESTION: once the exit question (window QUESTION) has been answered Yes,
# the process must end with code 0 and must not ask anything more on the way out. How long the
# way out takes is not checked, only bounded by the run's budget: under load, and with a
# sanitizer's leak check at exit, it takes seconds.
expect_clean_exit() {
    local question=$1
    until game_exited || window_gone "$question"; do
        within_budget
        sleep 0.05
    done
    until game_exited; do
        has_no_window dialog || fail "a dialog appeared after the exit was confirmed: $(windows dialog)"
        within_budget
        sleep 0.05
    done
    local rc
    rc=$(game_exit_code)
    [ "$rc" -eq 0 ] || fail "the game exited with code $rc"
    log "the game exited with code 0"
}

# spin INPUT TURN: a click, or Space and Return taking turns at pressing Spin.
spin() {
    if [ "$1" = mouse ]; then
        click_spin
    elif [ $(($2 % 2)) -eq 1 ]; then
        keys space
    else
        keys Return
    fi
}

# hold_all INPUT: clicks, or digits on the main row and on the keypad, which both click their dice.
hold_all() {
    if [ "$1" = mouse ]; then
        click_dice 1 2 3 4 5
    else
        keys 1 2 3 KP_4 KP_5
    fi
}

# Every seeded entry is 1 point, so any real game beats them all and takes 1st place; the
# initials differ so that the shift down the table shows.
# shellcheck disable=SC2034 # used by the scenarios
readonly SEEDED=(aaa bbb ccc ddd eee fff ggg hhh iii jjj)
seed_one_point_table() {
    local rank
    {
        echo '[High Score]'
        for rank in "${!RANK_KEYS[@]}"; do
            echo "${RANK_KEYS[rank]}=${SEEDED[rank]} - 1 pts"
        done
    } >"$XDG_CONFIG_HOME/Quintaro.Ini"
}

readonly CATEGORIES=13
readonly MOST_TURNS=20

# play_to_the_end mouse|keyboard: from a new game, every turn spins once, holds all five dice and
# takes the first open category, until the game is over and its first dialog is up.
play_to_the_end() {
    local input=$1 turn score_menu deadline
    turn=0
    while :; do
        turn=$((turn + 1))
        [ "$turn" -le "$MOST_TURNS" ] || fail "the game was not over after $MOST_TURNS turns"
        within_budget
        has_no_window dialog || fail "a dialog is up at the start of turn $turn: $(windows dialog)"

        spin "$input" "$turn"
        sleep "$SPIN_SETTLE"
        hold_all "$input"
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
}

# The session's accessibility bus, with Qt's bridge on, as a screen reader finds them.
accessibility_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_WORK/bus.log" 2>&1 &
    E2E_HELPERS+=($!)
    wait_for 10 "the accessibility bus" accessibility_bus_up
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
