#!/usr/bin/env bash
# The distribution's own check, from nothing, in each SUITE (bookworm and unstable unless named):
# a minimal root is debootstrapped once and cached; in a fresh copy of it the source package
# (make_source.sh --snapshot, or the tagged release with --release) is built by a user who is not
# root, with the network cut off and only build-essential and its Build-Depends installed; lintian
# checks the result; a second fresh copy installs the package with its Depends only, runs its
# autopkgtest, purges it and must then hold none of its files. Needs root, debootstrap and the
# archive; it takes minutes, so CI leaves it out. Logs and results go to OUTPUT_DIR/SUITE/.
#   distro_check.sh [--release] OUTPUT_DIR [SUITE...]
# --without PACKAGE takes a Build-Depends package out of the build root again before the build,
# to see that the tests that need it skip rather than fail (--without strace).
# --installed-only skips the build and lintian, and checks the packages an earlier run left in
# OUTPUT_DIR/SUITE: the install, the autopkgtest and the purge.
# The roots are cached in $QUINTARO_ROOTS (default ~/.cache/quintaro-roots); delete one to
# debootstrap it afresh.
set -euo pipefail
usage="usage: $0 [--release] [--without PACKAGE]... [--installed-only] OUTPUT_DIR [SUITE...]"
release=--snapshot
without=()
build=true
while [ $# -gt 0 ]; do
    case $1 in
    --release) release= ;;
    --without) without+=("${2:?$usage}"); shift ;;
    --installed-only) build=false ;;
    *) break ;;
    esac
    shift
done
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "$0: debootstrap and chroot need root" >&2; exit 2; }
mkdir -p "$1"
output_dir=$(cd "$1" && pwd)
shift
suites=("$@")
[ ${#suites[@]} -gt 0 ] || suites=(bookworm unstable)
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
roots=${QUINTARO_ROOTS:-${XDG_CACHE_HOME:-$HOME/.cache}/quintaro-roots}
mirror=${QUINTARO_MIRROR:-http://deb.debian.org/debian}
work=$(mktemp -d "${TMPDIR:-/var/tmp}/quintaro-distro.XXXXXX")
# --one-file-system: should a mount in a root outlive its namespace, rm stops at it.
trap 'rm -rf --one-file-system "$work"' EXIT

log() { printf '[distro_check %s] %s\n' "$(date +%T)" "$*" >&2; }
fail() {
    log "FAIL: $*"
    exit 1
}

# in_root ROOT [--offline] COMMAND...: runs COMMAND in ROOT, in mount and process namespaces of
# its own (so /proc and /dev go when it ends), and with --offline in a network namespace with no
# interface up.
in_root() {
    local root=$1 net=()
    shift
    if [ "$1" = --offline ]; then
        net=(--net)
        shift
    fi
    unshare --mount --pid --fork "${net[@]}" -- sh -c '
        root=$1; shift
        mount -t proc proc "$root/proc"
        mount -t tmpfs -o mode=755 dev "$root/dev"
        for node in null zero full random urandom tty; do
            touch "$root/dev/$node" && mount --bind "/dev/$node" "$root/dev/$node"
        done
        mkdir "$root/dev/pts" "$root/dev/shm"
        mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
        ln -s /proc/self/fd "$root/dev/fd"
        exec chroot "$root" "$@"' in_root "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

apt_in() {
    local root=$1
    shift
    in_root "$root" apt-get -o APT::Install-Recommends=false -o Dpkg::Use-Pty=false -y -q "$@"
}

# A cached minimal root of SUITE, made by debootstrap on first use.
cached_root() {
    local suite=$1 tarball=$roots/$1.tar
    if [ ! -f "$tarball" ]; then
        log "$suite: debootstrapping a minimal root into $tarball"
        mkdir -p "$roots"
        local fresh=$work/debootstrap-$suite
        debootstrap --variant=minbase --include=ca-certificates "$suite" "$fresh" "$mirror" >"$output_dir/$suite/debootstrap.log" 2>&1 ||
            fail "$suite: debootstrap failed; see $output_dir/$suite/debootstrap.log"
        printf '#!/bin/sh\nexit 101\n' >"$fresh/usr/sbin/policy-rc.d"
        chmod +x "$fresh/usr/sbin/policy-rc.d"
        rm -rf "$fresh/var/cache/apt/archives"/*.deb "$fresh/var/lib/apt/lists"/*_*
        tar --numeric-owner -C "$fresh" -cf "$tarball.new" . && mv "$tarball.new" "$tarball"
        rm -rf --one-file-system "$fresh"
    fi
    echo "$tarball"
}

# fresh_root SUITE NAME: a new copy of the cached root, with the archive's lists brought up to date.
fresh_root() {
    local root=$work/$1-$2 tarball
    tarball=$(cached_root "$1")
    mkdir "$root"
    tar --numeric-owner -C "$root" -xf "$tarball"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # A mirror may be a snapshot frozen in the past, whose Release files are out of date.
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/50quintaro-snapshot"
    apt_in "$root" update >"$output_dir/$1/$2-apt-update.log" 2>&1 ||
        fail "$1: apt-get update failed in the $2 root"
    echo "$root"
}

build_suite() {
    local suite=$1 out=$output_dir/$1 root dsc
    rm -rf "$out"
    mkdir -p "$out"

    log "$suite: building the source package"
    dsc=$("$source_dir/packaging/make_source.sh" $release "$out/source")
    root=$(fresh_root "$suite" build)
    mkdir "$root/build"
    cp "$(dirname "$dsc")"/* "$root/build/"

    log "$suite: installing build-essential and the Build-Depends"
    apt_in "$root" install build-essential fakeroot >"$out/build-depends.log" 2>&1 &&
        apt_in "$root" build-dep "/build/$(basename "$dsc")" >>"$out/build-depends.log" 2>&1 ||
        fail "$suite: the Build-Depends could not be installed; see $out/build-depends.log"
    if [ ${#without[@]} -gt 0 ]; then
        log "$suite: removing ${without[*]} from the build root (so the build does not check its Build-Depends)"
        in_root "$root" dpkg --remove "${without[@]}" >>"$out/build-depends.log" 2>&1 ||
            fail "$suite: ${without[*]} could not be removed"
    fi
    in_root "$root" dpkg-query -W -f '${Package} ${Version}\n' >"$out/build-root-packages.txt"

    log "$suite: building as a user, offline"
    in_root "$root" useradd --create-home builder
    in_root "$root" chown -R builder:builder /build
    local started=$SECONDS status=0
    # HOME is a folder that does not exist, as on a buildd, so the build can write nothing there.
    in_root "$root" --offline runuser -u builder -- env HOME=/nonexistent \
        DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=3}" DEB_BUILD_PROFILES="${DEB_BUILD_PROFILES:-}" \
        sh -c "cd /build && dpkg-source -x $(basename "$dsc") quintaro && cd quintaro &&
               dpkg-buildpackage -us -uc ${without[*]:+-d}" >"$out/build.log" 2>&1 || status=$?
    log "$suite: the build took $((SECONDS - started)) s and ended with status $status"
    [ "$status" -eq 0 ] || { tail -n 60 "$out/build.log" >&2; fail "$suite: the build failed; see $out/build.log"; }
    cp "$root/build"/*.deb "$root/build"/*.changes "$root/build"/*.buildinfo "$out/"
    # ctest's own log holds every test's output, and so the reason each skipped test gives.
    local ctest_log=("$root"/build/quintaro/obj-*/Testing/Temporary/LastTest.log)
    [ -f "${ctest_log[0]}" ] && cp "${ctest_log[0]}" "$out/ctest.log"
    {
        grep -E '^[0-9]+% tests passed|^Total Test time|tests? (failed|skipped)|\*\*\*(Skipped|Failed)' \
            "$out/build.log"
        [ -f "$out/ctest.log" ] && grep -A1 ': Skipped$' "$out/ctest.log"
    } >"$out/tests-summary.txt" || true

    log "$suite: lintian"
    apt_in "$root" install lintian >"$out/lintian-install.log" 2>&1 || fail "$suite: lintian would not install"
    cp "$source_dir/packaging/lintian_check.sh" "$root/build/"
    in_root "$root" runuser -u builder -- sh -c 'cd /build && ./lintian_check.sh quintaro_*.changes' \
        >"$out/lintian.log" 2>&1 || { cat "$out/lintian.log" >&2; fail "$suite: lintian reports errors or warnings"; }
    rm -rf --one-file-system "$root"
}

check_installed() {
    local suite=$1 out=$output_dir/$1 root deb status
    log "$suite: installing the package into a fresh root with its Depends only"
    root=$(fresh_root "$suite" test)
    mkdir "$root/test"
    cp "$out"/*.deb "$out/source"/* "$root/test/"
    # The name as the root sees it: a pattern here would be matched against this system's files.
    deb=$(cd "$out" && echo quintaro_*.deb)
    in_root "$root" dpkg-query -W -f '${Package}\n' | sort >"$out/before-packages.txt"
    apt_in "$root" install "/test/$deb" >"$out/install.log" 2>&1 ||
        fail "$suite: the package would not install; see $out/install.log"
    in_root "$root" dpkg -L quintaro >"$out/package-files.txt"
    in_root "$root" dpkg-query -W -f '${Package}\n' | sort |
        comm -13 "$out/before-packages.txt" - >"$out/depends-installed.txt"

    log "$suite: the autopkgtest"
    apt_in "$root" install autopkgtest >"$out/autopkgtest-install.log" 2>&1 ||
        fail "$suite: autopkgtest would not install"
    status=0
    in_root "$root" sh -c 'cd /test && autopkgtest quintaro_*.dsc quintaro_*.deb -- null' \
        >"$out/autopkgtest.log" 2>&1 || status=$?
    sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$out/autopkgtest.log" >"$out/autopkgtest-summary.txt"
    [ "$status" -eq 0 ] || { cat "$out/autopkgtest-summary.txt" >&2; fail "$suite: the autopkgtest failed; see $out/autopkgtest.log"; }

    log "$suite: purging"
    apt_in "$root" purge quintaro >"$out/purge.log" 2>&1 || fail "$suite: the purge failed"
    in_root "$root" dpkg-query -W quintaro >/dev/null 2>&1 && fail "$suite: quintaro is still known to dpkg"
    local left=()
    while IFS= read -r path; do
        [ -d "$root$path" ] && [ ! -L "$root$path" ] && continue
        [ -e "$root$path" ] || [ -L "$root$path" ] && left+=("$path")
    done <"$out/package-files.txt"
    [ ${#left[@]} -eq 0 ] || fail "$suite: the purge left ${left[*]}"
    rm -rf --one-file-system "$root"
    log "$suite: passed"
}

for suite in "${suites[@]}"; do
    if $build; then
        build_suite "$suite"
    fi
    check_installed "$suite"
done
log "passed: ${suites[*]}"
