#!/bin/sh
# Runs lintian --pedantic on the given packages (.dsc, .changes, .deb) and fails on any error or
# warning, save the three by which a lintian older than the archive the package is made for (as
# bookworm's is) says that it is older: the newer Standards-Version, the watch file's newer
# format, and the Priority left out of the source, and so of the package, as Policy 4.7.3 wants. Every tag, pedantic and
# informational ones too, is printed.
#   lintian_check.sh PACKAGE...
set -eu
log=$(mktemp)
trap 'rm -f "$log"' EXIT
lintian --info --pedantic --display-info "$@" >"$log" 2>&1 || true
grep -v 'running with root privileges' "$log" || true
if grep -E '^[EW]: ' "$log" |
    grep -Ev '^W: quintaro source: (newer-standards-version|missing-debian-watch-file-standard) ' |
    grep -Ev '^W: quintaro( source)?: recommended-field .*Priority' |
    grep -q .; then
    echo "lintian reports errors or warnings" >&2
    exit 1
fi
