#!/usr/bin/env bash
# What a distribution checks before it takes the game: the installed desktop entry, AppStream
# file and manual page validate without a message; the Debian package holds exactly the
# expected files, depends on what the game needs, passes lintian, and the binary unpacked from
# it starts and shows its window, tied to its desktop entry.
#   check_package.sh BUILD_DIR
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/lib.sh"
build=${1:?usage: $0 path/to/build-dir}
work=$(mktemp -d "${TMPDIR:-/tmp}/quintaro-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

readonly ID=org.quintaro.Quintaro
readonly EXPECTED_FILES="./usr/games/quintaro
./usr/share/applications/$ID.desktop
./usr/share/doc/quintaro/changelog.gz
./usr/share/doc/quintaro/copyright
./usr/share/icons/hicolor/scalable/apps/$ID.svg
./usr/share/man/man6/quintaro.6.gz
./usr/share/metainfo/$ID.metainfo.xml"

log "installing into a staging folder"
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"
stage=$work/stage/usr

desktop-file-validate "$stage/share/applications/$ID.desktop" >"$work/desktop.log" 2>&1 ||
    fail "desktop-file-validate failed: $(cat "$work/desktop.log")"
[ ! -s "$work/desktop.log" ] || fail "desktop-file-validate says: $(cat "$work/desktop.log")"
log "ok: desktop-file-validate has nothing to say"

# The two hints AppStream 0.16 gives here are about things the project chose knowingly: the
# component ID keeps the capital of its desktop entry's name, and <developer> is AppStream 1.0's.
appstreamcli validate --pedantic --no-net "$stage/share/metainfo/$ID.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || fail "appstreamcli validate failed: $(cat "$work/appstream.log")"
remarks=$(grep -E '^[EWIP]: ' "$work/appstream.log" |
    grep -Ev "^P: $ID:[0-9]+: cid-contains-uppercase-letter $ID\$" |
    grep -Ev "^I: $ID:[0-9]+: unknown-tag developer\$" || true)
[ -z "$remarks" ] || fail "appstreamcli validate --pedantic says: $remarks"
log "ok: appstreamcli validate --pedantic has nothing else to say"

man --warnings -l "$stage/share/man/man6/quintaro.6.gz" >/dev/null 2>"$work/man.log" ||
    fail "man failed: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "man --warnings says: $(cat "$work/man.log")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT; do
    zgrep -q "^\.SH $section\$" "$stage/share/man/man6/quintaro.6.gz" ||
        fail "the manual page has no $section section"
done
log "ok: the manual page renders without a warning and has every section"

log "building the Debian package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(find "$work/package" -maxdepth 1 -name 'quintaro_*.deb')
[ -f "$deb" ] || fail "cpack made no quintaro_*.deb: $(cat "$work/cpack.log")"

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
[ "$files" = "$EXPECTED_FILES" ] ||
    fail "the package holds other files than expected:
$(diff <(echo "$EXPECTED_FILES") <(echo "$files"))"
log "ok: the package holds exactly the expected files"

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation2 libqt6svg6 libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -Eq "(^|, )$needed( \(|,|\$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
if grep -Eq 'lib(asan|ubsan)' <<<"$depends"; then fail "Depends names a sanitizer: $depends"; fi
log "ok: Depends: $depends"

# Errors and warnings fail the check; pedantic and informational tags are shown for the record.
lintian --info --pedantic --display-info "$deb" >"$work/lintian.log" 2>&1 || true
grep -v 'running with root privileges' "$work/lintian.log" >&2 || true
if grep -Eq '^[EW]: ' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi
log "ok: lintian reports no error and no warning"

dpkg -x "$deb" "$work/root"
binary=$work/root/usr/games/quintaro
dynamic=$(readelf -d "$binary")
if grep -Eq 'R(UN)?PATH' <<<"$dynamic"; then
    fail "the packaged binary carries a run path: $(grep -E 'R(UN)?PATH' <<<"$dynamic")"
fi

desktop_key() { sed -n "s/^$1=//p" "$work/root/usr/share/applications/$ID.desktop"; }
# The game's run budget starts with the game, not with the packaging above.
SECONDS=0
e2e_begin "$binary"
# e2e_begin put its own clean-up in place of ours; ours runs first now.
trap 'status=$?; rm -rf "$work"; (exit "$status"); e2e_cleanup' EXIT
start_game
wait_main_window
read -r instance class < <(xprop -id "$MAIN_WINDOW" WM_CLASS |
    sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\1 \2/p')
[ "$instance" = "$(desktop_key Exec)" ] ||
    fail "WM_CLASS instance '$instance' is not the entry's Exec '$(desktop_key Exec)'"
[ "$class" = "$(desktop_key StartupWMClass)" ] ||
    fail "WM_CLASS class '$class' is not the entry's StartupWMClass '$(desktop_key StartupWMClass)'"
icon=$(xprop -id "$MAIN_WINDOW" _NET_WM_ICON)
grep -q 'Icon (32 x 32)' <<<"$icon" || fail "the window has no icon from the SVG"
log "ok: the unpacked game shows its window, WM_CLASS $instance/$class, with its icon"
log "passed"
