#!/usr/bin/env bash
# Builds the Debian packages as a buildd would: the source package is made from the working tree
# (packaging/make_source.sh --snapshot: only what git tracks or would track, so nothing a
# developer built or left lying about goes in), unpacked from its .dsc with dpkg-source -x, and
# built there. DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES pass through, so nocheck leaves the tests
# out. The source package, the .deb, .changes and .buildinfo files and the build's log are left
# in OUTPUT_DIR.
#   build_deb.sh SOURCE_DIR OUTPUT_DIR
set -euo pipefail
source_dir=$(cd "${1:?usage: $0 SOURCE_DIR OUTPUT_DIR}" && pwd)
mkdir -p "${2:?usage: $0 SOURCE_DIR OUTPUT_DIR}"
output_dir=$(cd "$2" && pwd)
unpacked=$output_dir/quintaro
rm -rf "$unpacked"

dsc=$("$source_dir/packaging/make_source.sh" --snapshot "$output_dir")
dpkg-source -x "$dsc" "$unpacked" >"$output_dir/dpkg-source.log" 2>&1 || {
    cat "$output_dir/dpkg-source.log" >&2
    echo "dpkg-source -x $dsc failed" >&2
    exit 1
}
if ! (cd "$unpacked" && dpkg-buildpackage -us -uc -b) >"$output_dir/build.log" 2>&1; then
    tail -n 40 "$output_dir/build.log" >&2
    echo "dpkg-buildpackage failed; the whole log is $output_dir/build.log" >&2
    exit 1
fi
rm -rf "$unpacked"
