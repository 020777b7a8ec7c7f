#!/usr/bin/env bash
# Builds the Debian binary packages from a clean copy of the source tree, as a distribution
# would: only the files git tracks or would track, so nothing a developer built or left lying
# about goes in. The copy's files carry the time of copying, which the packages must not show.
# The .deb, .changes and .buildinfo files and the build's log are left in OUTPUT_DIR.
#   build_deb.sh SOURCE_DIR OUTPUT_DIR
set -euo pipefail
source_dir=$(cd "${1:?usage: $0 SOURCE_DIR OUTPUT_DIR}" && pwd)
mkdir -p "${2:?usage: $0 SOURCE_DIR OUTPUT_DIR}"
output_dir=$(cd "$2" && pwd)
copy=$output_dir/quintaro
rm -rf "$copy"
mkdir "$copy"

# Files deleted but not yet staged are still listed; they have no place in the copy.
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        [ -e "$source_dir/$file" ] && printf '%s\0' "$file"
    done |
    tar -C "$source_dir" --null --files-from=- -cf - |
    tar -C "$copy" --touch -xf -

if ! (cd "$copy" && dpkg-buildpackage -us -uc -b) >"$output_dir/build.log" 2>&1; then
    tail -n 40 "$output_dir/build.log" >&2
    echo "dpkg-buildpackage failed; the whole log is $output_dir/build.log" >&2
    exit 1
fi
rm -rf "$copy"
