#!/usr/bin/env bash
# Makes the source package of a release, as it is uploaded: quintaro_VERSION.orig.tar.gz from the
# tagged tree without debian/, and the .dsc and .debian.tar.xz that dpkg-source -b makes from it
# with debian/ beside it. VERSION is the project's own, in CMakeLists.txt; the newest entry of
# debian/changelog must be for it and the tag must be vVERSION, so a release is made by raising
# the project's version, adding a changelog entry for it (dch -v VERSION-1) and tagging that commit.
#   make_source.sh OUTPUT_DIR              the release whose tag matches the tree's version
#   make_source.sh --snapshot OUTPUT_DIR   the working tree as it is, committed or not, under the
#                                          same version: for checks and test builds, never an upload
# An orig tarball already in OUTPUT_DIR must come out the same to the byte: an upstream version's
# tarball never changes once made.
set -euo pipefail
usage="usage: $0 [--snapshot] OUTPUT_DIR"
snapshot=false
if [ "${1:-}" = --snapshot ]; then
    snapshot=true
    shift
fi
[ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }
mkdir -p "$1"
output_dir=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir"
work=$(mktemp -d "${TMPDIR:-/tmp}/quintaro-source.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "make_source.sh: $*" >&2
    exit 1
}

# The working tree as an unreferenced commit of its own, dated as HEAD is, so that an unchanged
# tree gives the same tarball however often it is made. No branch, tag or index changes.
snapshot_commit() {
    local tree date
    tree=$(
        export GIT_INDEX_FILE=$work/index
        git read-tree HEAD
        git add --all
        git write-tree
    )
    date=$(git log -1 --format=%cI HEAD)
    # A fixed identity: a fresh machine may have none, and the commit's id goes into the tarball.
    GIT_AUTHOR_DATE=$date GIT_COMMITTER_DATE=$date \
        GIT_AUTHOR_NAME=Quintaro GIT_AUTHOR_EMAIL=snapshot@quintaro.invalid \
        GIT_COMMITTER_NAME=Quintaro GIT_COMMITTER_EMAIL=snapshot@quintaro.invalid \
        git commit-tree -p HEAD -m "Snapshot of the working tree" "$tree"
}

project_version() {
    git show "$1:CMakeLists.txt" |
        sed -n 's/^project(Quintaro VERSION \([0-9][0-9.]*\)[ )].*/\1/p'
}

if $snapshot; then
    commit=$(snapshot_commit)
    version=$(project_version "$commit")
else
    version=$(project_version HEAD)
    [ -n "$version" ] || fail "CMakeLists.txt names no project version"
    commit=$(git rev-parse -q --verify "refs/tags/v$version^{commit}") ||
        fail "there is no tag v$version for the version in CMakeLists.txt"
    [ "$(project_version "$commit")" = "$version" ] ||
        fail "the tag v$version holds CMakeLists.txt of version $(project_version "$commit")"
fi
[ -n "$version" ] || fail "CMakeLists.txt names no project version"

git show "$commit:debian/changelog" >"$work/changelog"
debian_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
upstream_version=${debian_version%-*}
upstream_version=${upstream_version#*:}
[ "$upstream_version" = "$version" ] ||
    fail "debian/changelog's newest entry is for $debian_version, not for version $version of the code"

orig=quintaro_$version.orig.tar.gz
git -c tar.umask=0022 archive --format=tar --prefix="quintaro-$version/" "$commit" -- . ':(exclude)debian' |
    gzip -9n >"$work/$orig"
if [ -e "$output_dir/$orig" ] && ! cmp -s "$work/$orig" "$output_dir/$orig"; then
    fail "$output_dir/$orig is there already with other contents; an upstream version's tarball never changes"
fi

mkdir "$work/unpacked"
tar -C "$work/unpacked" -xzf "$work/$orig"
git -c tar.umask=0022 archive --format=tar "$commit" debian | tar -C "$work/unpacked/quintaro-$version" -xf -
(cd "$work/unpacked" && cp "../$orig" . && dpkg-source -b "quintaro-$version") >"$work/dpkg-source.log" 2>&1 ||
    fail "dpkg-source -b failed: $(cat "$work/dpkg-source.log")"
rm -rf "$work/unpacked/quintaro-$version"
mv "$work/unpacked"/* "$output_dir/"
ls "$output_dir/quintaro_${debian_version#*:}.dsc"
