#!/usr/bin/env bash
# Sets up a Debian machine for Quintaro, builds it, and either starts the game or runs the tests.
#   ./build.sh run    install what is missing, build, start the game
#   ./build.sh test   install what is missing, build twice (plain and with sanitizers), run every test
set -euo pipefail

cd "$(dirname "$0")"

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev
          fonts-liberation2 fontconfig xvfb xauth xdotool x11-utils
          openbox imagemagick)

install_missing() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
    cmake --build "$dir" --parallel
}

run_tests() {
    local dir=$1
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure --parallel 2 --timeout 300
}

case "${1:-}" in
run)
    install_missing
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
    exec ./build/app/quintaro
    ;;
test)
    install_missing
    build build-test -DCMAKE_BUILD_TYPE=Debug
    run_tests build-test
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUINTARO_SANITIZE=ON
    UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
