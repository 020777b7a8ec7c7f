#!/usr/bin/env bash
# Sets up a Debian machine for Quintaro, builds it, and either starts the game or runs the tests.
#   ./build.sh run    install what is missing, build, start the game
#   ./build.sh test   install what is missing, build twice (plain and with sanitizers), run every test
#   ./build.sh package  install what is missing, build for release and make the Debian package
# Each build is a CMake preset (CMakePresets.json): debug, sanitize, release.
set -euo pipefail

cd "$(dirname "$0")"

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev
          fonts-liberation2 fontconfig xvfb xauth xdotool x11-utils
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libqt6svg6
          desktop-file-utils appstream man-db lintian dpkg-dev)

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
    cmake --preset "$1"
    cmake --build --preset "$1" --parallel
}

case "${1:-}" in
run)
    install_missing
    build release
    exec ./build/app/quintaro
    ;;
test)
    install_missing
    build debug
    ctest --preset debug
    build sanitize
    ctest --preset sanitize
    ;;
package)
    install_missing
    cmake --workflow --preset release
    ;;
*)
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
