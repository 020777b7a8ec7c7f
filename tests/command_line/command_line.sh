#!/usr/bin/env bash
# --help and --version answer on standard output with exit code 0; an unknown option or a stray
# argument gets a message on standard error and exit code 1. None of them needs a display. With
# no display, a display nobody serves or a platform Qt lacks, the game says so in one line and
# exits with 1 instead of aborting.
#   command_line.sh path/to/quintaro VERSION
set -euo pipefail
binary=${1:?usage: $0 path/to/quintaro VERSION}
version=${2:?usage: $0 path/to/quintaro VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# expect LANGUAGE-ENV EXIT-CODE STDOUT-PATTERN STDERR-PATTERN ARGS...: an empty pattern means
# that stream must stay empty.
expect() {
    local lang=$1 code=$2 out_pattern=$3 err_pattern=$4
    shift 4
    local rc=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE \
        LANG="$lang" XDG_RUNTIME_DIR="$work" \
        timeout 20 "$binary" "$@" >"$work/out" 2>"$work/err" || rc=$?
    local problem=
    [ "$rc" -eq "$code" ] || problem="exit code $rc, not $code"
    check_stream "$work/out" "$out_pattern" || problem="${problem:+$problem; }standard output"
    check_stream "$work/err" "$err_pattern" || problem="${problem:+$problem; }standard error"
    [ "$code" -eq 0 ] || [ "$(wc -l <"$work/err")" -eq 1 ] ||
        problem="${problem:+$problem; }not one line on standard error"
    if [ -n "$problem" ]; then
        echo "FAILED: LANG=$lang quintaro $*: $problem"
        echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"
        failures=$((failures + 1))
    else
        echo "ok: LANG=$lang quintaro $*"
    fi
}

# A build root has no German locale installed; LANG still chooses the catalogue, and Qt then
# says on standard error that it fell back to C.UTF-8, which is no fault of the game's.
check_stream() {
    sed -i '/^Detected locale "C" with character encoding /,/^for more information\.$/d' "$1"
    if [ -z "$2" ]; then [ ! -s "$1" ]; else grep -Eq -- "$2" "$1"; fi
}

# English is asked for with C.UTF-8: under plain C, which is not UTF-8, a newer Qt (6.11, not
# 6.4) says on standard error that it switched to C.UTF-8, as a build root without LC_CTYPE shows.
expect C.UTF-8 0 '^Usage: .*quintaro \[options\]$' '' --help
expect C.UTF-8 0 '^  -v, --version  Displays version information\.$' '' -h
expect C.UTF-8 0 "^Quintaro ${version//./\\.}\$" '' --version
expect C.UTF-8 0 "^Quintaro ${version//./\\.}\$" '' -v
# Qt's own options, with their values, are left for QApplication.
expect C.UTF-8 0 "^Quintaro ${version//./\\.}\$" '' -platform offscreen -reverse --version
expect C.UTF-8 1 '' "^Quintaro: Unknown option 'bogus'\.\$" --bogus
expect C.UTF-8 1 '' "^Quintaro: Unexpected argument 'stray'\.\$" stray
expect C.UTF-8 1 '' '^Quintaro: no usable display: could not connect to display$'
expect C.UTF-8 1 '' '^Quintaro: no usable display: could not connect to display :987$' -display :987
expect C.UTF-8 1 '' '^Quintaro: no usable display: Could not find the Qt platform plugin "nonesuch"' \
    -platform nonesuch
expect de_DE.UTF-8 0 '^Ein Würfelspiel für eine Person' '' --help
expect de_DE.UTF-8 1 '' "^Quintaro: Unerwartetes Argument „stray“\.\$" stray

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
