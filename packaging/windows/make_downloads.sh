#!/usr/bin/env bash
# Makes the two Windows downloads from a Windows build: a portable zip with the one static
# program, and an installer.
#   make_downloads.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=Quintaro-$version-windows-x64

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
# The programs of the build land in its top folder, not in app/ as on Linux.
program=
for candidate in "$build/quintaro.exe" "$build/app/quintaro.exe"; do
    [ -f "$candidate" ] && program=$candidate && break
done
[ -n "$program" ] || { echo "make_downloads.sh: no quintaro.exe in $build" >&2; exit 1; }
x86_64-w64-mingw32-strip -o "$stage/$name/quintaro.exe" "$program"
# Notepad before Windows 10 shows a file with bare line feeds as one line.
sed 's/$/\r/' "$here/../../LICENSE" >"$stage/$name/LICENSE.txt"
# Stored without the build's times or the builder's user, so the same build gives the same zip.
touch -d "@${SOURCE_DATE_EPOCH:-0}" "$stage/$name" "$stage/$name"/*
rm -f "$out/$name.zip"
(cd "$stage" && TZ=UTC zip -X -9 -q -r "$out/$name.zip" "$name")

# The installer's name holds no "setup", for which Windows would load compatibility shims into it.
size_kb=$(( $(stat -c %s "$stage/$name/quintaro.exe") / 1024 ))
makensis -V2 -DVERSION="$version" -DEXE="$stage/$name/quintaro.exe" \
    -DLICENSE="$stage/$name/LICENSE.txt" -DICON="$build/data/quintaro.ico" -DSIZE_KB="$size_kb" \
    -DOUTFILE="$out/$name.exe" "$here/installer.nsi"
ls -l "$out/$name.zip" "$out/$name.exe"
