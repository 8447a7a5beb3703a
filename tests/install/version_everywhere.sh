#!/bin/bash
# The version is written once: a scratch configure of the project with
# another version (KALVENRUM_VERSION_OVERRIDE stands in for an edited
# project() line) gives that version to the program's header (--version and
# the JSON's meta print it), the package, the changelog's head, the
# metainfo's release and the manual page's footer. And the built tree says
# the project's own version in the same places.
#
#   version_everywhere.sh SOURCE_DIR BUILD_DIR PROGRAM
set -u
source_dir=$1
build_dir=$2
program=$3
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# What each place says, in a configured tree.
places() {
    local tree=$1
    sed -n '1s/^kalvenrum (\([^)]*\)).*/changelog \1/p' "$tree/data/changelog"
    sed -n 's/.*<release version="\([^"]*\)".*/metainfo \1/p' "$tree/data/kalvenrum.metainfo.xml"
    sed -n 's/^\.TH KALVENRUM 1 "[^"]*" "Kalvenrum \([^"]*\)".*/manual \1/p' "$tree/data/kalvenrum.1"
    sed -n 's/.*kVersion\[\] = "\([^"]*\)".*/program \1/p' "$tree/app/generated/app/version.h"
    sed -n 's/^set(CPACK_PACKAGE_VERSION "\([^"]*\)")$/package \1/p' "$tree/CPackConfig.cmake"
}
check() {
    local tree=$1 version=$2 got
    got=$(places "$tree")
    expected=$(printf '%s\n' "changelog $version" "metainfo $version" "manual $version" "program $version" \
        "package $version")
    [[ $got == "$expected" ]] || fail "in $tree, expected version $version everywhere:"$'\n'"$got"
}

version=$(sed -n 's/^project(Kalvenrum VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
[[ -n $version ]] || fail "no version in the project() line"
check "$build_dir" "$version"
# The program prints its header's version.
[[ $("$program" --version) == "Kalvenrum $version" ]] || fail "--version: $("$program" --version)"
json=$("$program" --birth 05-03-75 --date 21-06-97 --json)
grep -qF "\"version\": \"$version\"" <<<"$json" || grep -qF "\"version\":\"$version\"" <<<"$json" \
    || fail "the JSON's meta lacks version $version: ${json:0:300}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
other=9.87.6
if cmake -S "$source_dir" -B "$scratch" -G Ninja -DKALVENRUM_VERSION_OVERRIDE=$other -DKALVENRUM_BENCHMARKS=OFF \
    >"$scratch.log" 2>&1; then
    check "$scratch" "$other"
else
    fail "the scratch configure failed: $(tail -5 "$scratch.log")"
fi
rm -f "$scratch.log"
[[ $failed -eq 0 ]] && echo "version $version (and $other in a scratch configure) in all five places"
exit $failed
