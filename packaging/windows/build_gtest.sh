#!/usr/bin/env bash
# Builds GoogleTest for 64-bit Windows from Debian's source of it (/usr/src/googletest), once per
# machine and version, cached beside the Windows Qt; prints the prefix it is installed in.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
version=$(dpkg-query -W -f='${Version}' googletest)
hash=$(sha256sum "$here/mingw-toolchain.cmake" | cut -c1-12)
prefix=${XDG_CACHE_HOME:-$HOME/.cache}/quintaro/gtest-mingw-$version-$hash
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S /usr/src/googletest -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >&2
cmake --build "$work" --parallel "${QUINTARO_QT_JOBS:-4}" >&2
cmake --install "$work" >&2
touch "$prefix/.complete"
echo "$prefix"
