#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from Debian's own qtbase source, once per machine: the
# result is cached outside the tree under a name that holds the version and a hash of the options,
# so a change of either builds afresh and an unchanged one is reused.
#   packaging/windows/build_qt.sh          build if missing; print the Qt prefix
#   packaging/windows/build_qt.sh --path   print the prefix it would use, build nothing
# QUINTARO_QT_JOBS sets the parallel jobs (4 at most by default, the machine is shared).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# The same source as the build machine's own Qt, whose moc, rcc and uic the build uses.
debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
version=${debian_version%%+*}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quintaro
jobs=${QUINTARO_QT_JOBS:-4}

options=(
    -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DINPUT_opengl=no
    -DFEATURE_opengl=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
    -DFEATURE_sql=OFF -DFEATURE_tabletevent=OFF
    # Without direct2d the windows platform also needs directwrite3 off, or it does not link.
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_textmarkdownreader=OFF
)
hash=$(printf '%s\n' "${options[@]}" | cat - "$here/mingw-toolchain.cmake" | sha256sum | cut -c1-12)
prefix=$cache/qt-mingw-$version-$hash

if [ "${1:-}" = --path ]; then
    echo "$prefix"
    exit 0
fi
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache/qt-mingw-$version-$hash.work
mkdir -p "$work"

# Debian's source comes through a private apt state of ours, so the machine's sources stay as
# they are.
apt_dir=$work/apt
if [ ! -d "$work/src" ]; then
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        >"$apt_dir/debian-src.sources"
    apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir"
              -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
              -o "Debug::NoLocking=1")
    apt-get "${apt_opts[@]}" update >&2
    rm -rf "$work/fetch" && mkdir -p "$work/fetch"
    (cd "$work/fetch" && apt-get "${apt_opts[@]}" source --download-only "qt6-base=$debian_version" >&2)
    tar -C "$work/fetch" -xf "$work"/fetch/qt6-base_*.orig.tar.xz
    mv "$work"/fetch/qtbase-*/ "$work/src"
fi

rm -rf "$work/build"
cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${options[@]}" >&2
cmake --build "$work/build" --parallel "$jobs" >&2
cmake --install "$work/build" >&2
touch "$prefix/.complete"
rm -rf "$work/build"
echo "$prefix"
