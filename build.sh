#!/usr/bin/env bash
# Sets up a Debian machine for Quintaro, builds it, and either starts the game or runs the tests.
#   ./build.sh run      install what building and playing need, build, start the game
#   ./build.sh test     install what is missing, build twice (plain and with sanitizers), run every test,
#                       then fuzz the profile file and the ranking rules for a bounded time
#   ./build.sh bench    install what is missing, build for release, run the benchmark under Xvfb
#   ./build.sh package  install only what building the Debian package takes, and build it, as a
#                       buildd would, from a source package of the working tree into build-deb/
#   ./build.sh source   make the release's source package (orig tarball, .dsc) from the tag of
#                       the version in CMakeLists.txt into build-deb/
#   ./build.sh windows  install what is missing, build Qt for Windows once (cached in
#                       ~/.cache/quintaro), build the game and its tests for Windows, run the tests
#                       under Wine, and make the zip and the installer in build-windows/dist/
# Each build is a CMake preset (CMakePresets.json): debug, sanitize, release, fuzz; the Debian
# package is built by debian/rules with the distribution's flags instead.
set -euo pipefail

cd "$(dirname "$0")"

# The SVG image plugin moved from libqt6svg6 to a package of its own after bookworm.
svg_plugin() {
    if apt-cache show qt6-svg-plugins >/dev/null 2>&1; then echo qt6-svg-plugins; else echo libqt6svg6; fi
}

# Building the game and playing it: the compiler, Qt with its translations, tools and SVG icons,
# the fonts it is drawn in, and Qt's Wayland platform.
play_packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev
               qt6-tools-dev qt6-l10n-tools qt6-translations-l10n "$(svg_plugin)"
               fonts-liberation2 fontconfig qt6-wayland)
# The tests, the benchmark and the fuzzers besides.
packages=("${play_packages[@]}" libgtest-dev xvfb xauth xdotool x11-utils strace util-linux procps libxcb1-dev
          desktop-file-utils appstream man-db lintian dpkg-dev
          dbus-daemon dbus-bin at-spi2-core python3-pyatspi orca speech-dispatcher espeak-ng
          openbox icewm twm awesome matchbox-window-manager imagemagick weston clang libclang-rt-14-dev
          git debhelper diffoscope-minimal)
# The Windows build: mingw-w64 with posix threads, Wine for its tests, NSIS for the installer, and
# the sources of Qt's catalogues and GoogleTest that it builds with.
windows_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                  mingw-w64-x86-64-dev wine64 wine nsis zip googletest xz-utils ccache)
# The Debian package needs its Build-Depends (debian/control) and these, which build it (fakeroot
# for a user who is not root, as the package does not say it needs no root).
package_tools=(dpkg-dev debhelper git fakeroot)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_missing PACKAGE...
install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

install_build_depends() {
    install_missing "${package_tools[@]}"
    dpkg-checkbuilddeps 2>/dev/null && return
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends ./
}

# As many jobs as the processors this run may use: taskset confines CI to two.
build() {
    cmake --preset "$1"
    cmake --build --preset "$1" --parallel "$(nproc)"
}

# Runs the benchmark against a private X server that it stops again however the run ends.
run_bench() {
    local dir=$1 display_file xvfb_pid
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
    # shellcheck disable=SC2064 # the server and file of this run, fixed now
    trap "kill $xvfb_pid 2>/dev/null || true; rm -f '$display_file'" EXIT
    for _ in $(seq 300); do
        grep -q '[0-9]' "$display_file" && break
        sleep 0.05
    done
    grep -q '[0-9]' "$display_file" || { echo "Xvfb gave no display" >&2; exit 1; }
    DISPLAY=":$(tr -dc '0-9' <"$display_file")" "$dir/bench/quintaro_bench" report \
        "$dir/app/quintaro" "$dir/bench/bench_bare_window" "$dir/bench/first_paint_probe.so" \
        "$PWD/$dir/bench-work"
}

# phase NAME COMMAND...: one step of the test run, with how long it took said at its end, so
# that a slow step shows; the times so far are said again when the run ends, however it ends.
phase_times=()
phase_now=
phase() {
    local name=$1 start=$SECONDS status=0 took
    shift
    phase_now=$name
    # In a subshell of its own, not behind ||, so that set -e still stops the step at its first
    # failing command.
    set +e
    (set -e; "$@")
    status=$?
    set -e
    phase_now=
    took=$((SECONDS - start))
    phase_times+=("$name $took s$([ "$status" -eq 0 ] || echo ", failed")")
    echo "=== $name took $took s"
    return "$status"
}
phase_summary() {
    echo "=== phase times:"
    printf '===   %s\n' "${phase_times[@]}"
    [ -z "$phase_now" ] || echo "===   $phase_now: stopped"
    echo "===   in all $SECONDS s"
}

# Each fuzz target runs from its checked-in seeds; new finds go to a scratch folder, not the tree.
fuzz() {
    build fuzz
    local target scratch
    for target in profile ranking; do
        scratch=$(mktemp -d)
        "build-fuzz/fuzz/${target}_fuzzer" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="build-fuzz/${target}-" "$scratch" "fuzz/corpus/$target"
        rm -rf "$scratch"
    done
}

# The Windows build and its tests under Wine, with the Qt for Windows at $QUINTARO_WINDOWS_QT.
# Its compiles are cached outside the tree, keyed by content and paths relative to the tree, so
# that a later clean clone rebuilds in a fraction of the first build's 12 minutes on 2 cores.
windows_build_and_test() {
    local started=$SECONDS
    QUINTARO_WINDOWS_GTEST=$(packaging/windows/build_gtest.sh)
    export QUINTARO_WINDOWS_QT QUINTARO_WINDOWS_GTEST
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
    export CCACHE_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/quintaro/ccache-windows" CCACHE_BASEDIR=$PWD \
        CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=5G
    build windows-host
    build windows
    packaging/windows/wine_run.sh --setup
    ctest --preset windows
    packaging/windows/wine_run.sh --stop
    echo "Windows build and tests under Wine: $((SECONDS - started)) s"
}

# Whether the test run leaves out the Windows build, saying why: it needs the Qt for Windows
# built, which takes longer than the whole test run, so the run never builds it itself.
windows_left_out() {
    local prefix
    prefix=$(packaging/windows/build_qt.sh --path)
    if [ ! -f "$prefix/.complete" ]; then
        echo "Windows build and tests skipped: no Qt for Windows at $prefix (./build.sh windows builds it)"
    else
        return 1
    fi
}

case "${1:-}" in
run)
    install_missing "${play_packages[@]}"
    build release
    exec ./build/app/quintaro
    ;;
test)
    trap phase_summary EXIT
    phase "installing what is missing" install_missing "${packages[@]}"
    phase "the debug build" build debug
    phase "the debug tests" ctest --preset debug -LE long
    phase "the sanitized build" build sanitize
    phase "the sanitized tests" ctest --preset sanitize -LE long
    phase "fuzzing" fuzz
    if ! windows_left_out; then
        phase "installing what the Windows build needs" install_missing "${windows_packages[@]}"
        QUINTARO_WINDOWS_QT=$(packaging/windows/build_qt.sh --path)
        phase "the Windows build and its tests under Wine" windows_build_and_test
    fi
    ;;
windows)
    install_missing "${packages[@]}" "${windows_packages[@]}"
    started=$SECONDS
    QUINTARO_WINDOWS_QT=$(packaging/windows/build_qt.sh)
    echo "Qt for Windows: $((SECONDS - started)) s"
    windows_build_and_test
    packaging/windows/make_downloads.sh build-windows/target build-windows/dist
    echo "Windows, all in all: $((SECONDS - started)) s"
    ;;
package)
    install_build_depends
    packaging/build_deb.sh . build-deb
    ls build-deb/*.deb
    ;;
source)
    install_missing "${package_tools[@]}"
    packaging/make_source.sh build-deb
    ;;
bench)
    install_missing "${packages[@]}"
    build release
    run_bench build
    ;;
*)
    echo "usage: $0 run|test|bench|package|source|windows" >&2
    exit 2
    ;;
esac
