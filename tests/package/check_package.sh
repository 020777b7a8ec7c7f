#!/usr/bin/env bash
# What a distribution checks before it takes the game. The Debian package is built as a buildd
# builds it, from a source package made of the tree, twice: once running its tests, once later in
# a folder of another name and depth with nocheck, and both must give the same source package and
# the same .deb to the byte. The source and binary packages pass lintian --pedantic without an
# error or a warning; the package holds exactly the expected files (the icon at every size),
# depends on what the game needs; its desktop entry, AppStream file and manual page validate
# without a message; the autopkgtest's scripts pass against it; and the binary from it shows its
# window, tied to its desktop entry.
#   check_package.sh SOURCE_DIR
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/lib.sh"
source_dir=$(cd "${1:?usage: $0 path/to/source-dir}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quintaro-package.XXXXXX")
installed=

# dpkg takes its lock or fails at once; apt waits for it, as another install may be under way.
# A package that dpkg does not know of, as when installing it failed early, is not there to remove.
remove_package() {
    dpkg-query -W quintaro >/dev/null 2>&1 || return 0
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 remove -y quintaro \
        >"$work/remove.log" 2>&1 || { log "could not remove the package: $(cat "$work/remove.log")"; return 1; }
}

# The game and its X server first, so that nothing is left holding CTest's output, then the
# package; it runs to its end whatever fails, and a package it could not remove fails the check.
package_cleanup() {
    local status=$?
    trap - EXIT
    set +e
    e2e_stop
    if [ -n "$installed" ] && ! remove_package; then
        [ "$status" -ne 0 ] || status=1
    fi
    rm -rf "$work"
    (exit "$status")
    e2e_cleanup
}
trap package_cleanup EXIT

readonly ID=org.quintaro.Quintaro
readonly ICON_SIZES="16 22 24 32 48 64 128 256"
expected_files() {
    local size
    echo "./usr/games/quintaro"
    echo "./usr/share/applications/$ID.desktop"
    echo "./usr/share/doc/quintaro/changelog.Debian.gz"
    echo "./usr/share/doc/quintaro/copyright"
    for size in $ICON_SIZES; do
        echo "./usr/share/icons/hicolor/${size}x$size/apps/$ID.png"
    done
    echo "./usr/share/icons/hicolor/scalable/apps/$ID.svg"
    echo "./usr/share/lintian/overrides/quintaro"
    echo "./usr/share/man/man6/quintaro.6.gz"
    echo "./usr/share/metainfo/$ID.metainfo.xml"
}

log "building the Debian package from its source package, with its tests"
DEB_BUILD_OPTIONS=parallel=2 DEB_BUILD_PROFILES= \
    "$source_dir/packaging/build_deb.sh" "$source_dir" "$work/first" || fail "the first build failed"
grep -Eq '^100% tests passed, 0 tests failed out of [1-9]' "$work/first/build.log" ||
    fail "the build ran no tests, or not all passed: $(grep -E 'tests passed' "$work/first/build.log")"
log "ok: the build's tests: $(grep -E '^100% tests passed' "$work/first/build.log")"
# The second build, later and in a folder of another name and depth, and without its tests, must
# not differ in a byte.
log "building it again elsewhere, with nocheck"
DEB_BUILD_OPTIONS="parallel=2 nocheck" DEB_BUILD_PROFILES=nocheck \
    "$source_dir/packaging/build_deb.sh" "$source_dir" "$work/second/build" || fail "the second build failed"
if grep -Eq 'tests passed' "$work/second/build/build.log"; then
    fail "the nocheck build ran the tests"
fi
debs=$(cd "$work/first" && ls -- *.deb)
[ -n "$debs" ] || fail "dpkg-buildpackage made no .deb"
for source_file in $(cd "$work/first" && ls -- *.dsc *.tar.*); do
    cmp -s "$work/first/$source_file" "$work/second/build/$source_file" ||
        fail "$source_file differs between the two builds"
done
for deb in $debs; do
    [ -f "$work/second/build/$deb" ] || fail "the second build made no $deb"
    if ! cmp -s "$work/first/$deb" "$work/second/build/$deb"; then
        if command -v diffoscope >/dev/null; then
            diffoscope "$work/first/$deb" "$work/second/build/$deb" >&2 || true
        fi
        fail "$deb differs between the two builds"
    fi
done
log "ok: both builds gave the same bytes: $(echo $debs)"
deb=$work/first/$(grep -x 'quintaro_.*\.deb' <<<"$debs")
[ -f "$deb" ] || fail "there is no quintaro_*.deb among: $debs"

# Errors and warnings fail the check; pedantic and informational tags are shown for the record.
"$source_dir/packaging/lintian_check.sh" "$work/first"/quintaro_*.dsc "$work/first"/quintaro_*.changes >&2 ||
    fail "lintian reports errors or warnings"
log "ok: lintian --pedantic reports no error and no warning"

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
[ "$files" = "$(expected_files | sort)" ] ||
    fail "the package holds other files than expected:
$(diff <(expected_files | sort) <(echo "$files"))"
log "ok: the package holds exactly the expected files"

dpkg -x "$deb" "$work/root"
# A PNG's width and height are the big-endian words at bytes 16 and 20 of its header.
for size in $ICON_SIZES; do
    png=$work/root/usr/share/icons/hicolor/${size}x$size/apps/$ID.png
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print ($1*2^24 + $2*2^16 + $3*2^8 + $4), ($5*2^24 + $6*2^16 + $7*2^8 + $8) }')
    [ "$width x $height" = "$size x $size" ] || fail "the ${size}x$size icon is $width x $height"
done
log "ok: every icon is as large as its folder says"

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation2 libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -Eq "(^|, )$needed( \(|,|\$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# The SVG image plugin, for the window icon, under the name of the distribution at hand or of the other.
grep -Fq 'qt6-svg-plugins | libqt6svg6 (<< 6.7.2-5~)' <<<"$depends" ||
    fail "Depends lacks the SVG image plugin in both its packages: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -Eq '(^|, )qt6-wayland(,|$)' <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"
log "ok: Depends: $depends; Recommends: $recommends"

stage=$work/root/usr
desktop-file-validate "$stage/share/applications/$ID.desktop" >"$work/desktop.log" 2>&1 ||
    fail "desktop-file-validate failed: $(cat "$work/desktop.log")"
[ ! -s "$work/desktop.log" ] || fail "desktop-file-validate says: $(cat "$work/desktop.log")"
log "ok: desktop-file-validate has nothing to say"

# The one hint allowed is about a choice made knowingly: the component ID keeps the capital of
# its desktop entry's name.
appstreamcli validate --pedantic --no-net "$stage/share/metainfo/$ID.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || fail "appstreamcli validate failed: $(cat "$work/appstream.log")"
remarks=$(grep -E '^[EWIP]: ' "$work/appstream.log" |
    grep -Ev "^P: $ID:[0-9]+: cid-contains-uppercase-letter $ID\$" || true)
[ -z "$remarks" ] || fail "appstreamcli validate --pedantic says: $remarks"
log "ok: appstreamcli validate --pedantic has nothing else to say"

man --warnings -l "$stage/share/man/man6/quintaro.6.gz" >/dev/null 2>"$work/man.log" ||
    fail "man failed: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "man --warnings says: $(cat "$work/man.log")"
for section in NAME SYNOPSIS DESCRIPTION KEYS OPTIONS FILES ENVIRONMENT; do
    zgrep -q "^\.SH $section\$" "$stage/share/man/man6/quintaro.6.gz" ||
        fail "the manual page has no $section section"
done
log "ok: the manual page renders without a warning and has every section"

# The autopkgtest's script, run directly: autopkgtest needs a testbed that may not be at hand.
# CI's throwaway machine installs the package for it; elsewhere the unpacked copy stands in, as
# installing would change the machine for everyone on it.
if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
    installed=yes
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
        --no-install-recommends "$deb" >"$work/dpkg.log" 2>&1 || fail "installing the package failed: $(cat "$work/dpkg.log")"
    game=/usr/games/quintaro
else
    game=$work/root/usr/games/quintaro
fi
for test in smoke whole-game; do
    (cd "$source_dir" && QUINTARO_GAME=$game AUTOPKGTEST_TMP=$(mktemp -d "$work/autopkgtest.XXXXXX") \
        sh "debian/tests/$test") >&2 || fail "the autopkgtest $test failed against $game"
done
log "ok: the autopkgtests pass against $game"

binary=$work/root/usr/games/quintaro
dynamic=$(readelf -d "$binary")
if grep -Eq 'R(UN)?PATH' <<<"$dynamic"; then
    fail "the packaged binary carries a run path: $(grep -E 'R(UN)?PATH' <<<"$dynamic")"
fi
grep -q 'BIND_NOW' <<<"$dynamic" || fail "the packaged binary is not linked with -z now"

desktop_key() { sed -n "s/^$1=//p" "$work/root/usr/share/applications/$ID.desktop"; }
# The game's run budget starts with the game, not with the packaging above.
SECONDS=0
e2e_begin "$binary"
# e2e_begin put its own clean-up in place of ours, which ends with it.
trap package_cleanup EXIT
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
