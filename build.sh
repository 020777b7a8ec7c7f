#!/usr/bin/env bash
# Sets up a Debian machine for Quintaro, builds it, and either starts the game or runs the tests.
#   ./build.sh run    install what is missing, build, start the game
#   ./build.sh test   install what is missing, build twice (plain and with sanitizers), run every test,
#                     then fuzz the profile file and the ranking rules for a bounded time
set -euo pipefail

cd "$(dirname "$0")"

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev
          fonts-liberation2 fontconfig xvfb xauth xdotool x11-utils
          clang libclang-rt-14-dev)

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

# Each fuzz target runs from its checked-in seeds; new finds go to a scratch folder, not the tree.
fuzz() {
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=OFF -DQUINTARO_FUZZ=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    cmake --build build-fuzz --parallel --target profile_fuzzer ranking_fuzzer
    local target scratch
    for target in profile ranking; do
        scratch=$(mktemp -d)
        "build-fuzz/fuzz/${target}_fuzzer" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="build-fuzz/${target}-" "$scratch" "fuzz/corpus/$target"
        rm -rf "$scratch"
    done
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
    fuzz
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
