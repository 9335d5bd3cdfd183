#!/usr/bin/env bash
# Every C++ file of the tree laid out as clang-format 14 lays it out with the repository's
# .clang-format. Other versions lay some code out otherwise, so that without version 14
# the check is skipped, and says so.
# usage: format.sh SOURCE_FOLDER
set -u
. "$(dirname "$0")/support/testlib.sh"
source=$1

tool=$(command -v clang-format-14 || command -v clang-format) ||
    skip "no clang-format (Debian's package clang-format) to check the layout with"
version=$("$tool" --version)
[[ $version =~ version\ 14\. ]] || skip "the layout is clang-format 14's; $tool is $version"

# A checkout's own files, new ones too, and none of its build folders; outside git, every
# C++ file but those of build folders.
cd "$source" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Deleted files are still listed until the deletion is committed.
    mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' |
        while IFS= read -r file; do [ -f "$file" ] && echo "$file"; done)
else
    mapfile -t files < <(find . \( -path './build*' -o -path ./out -o -path ./dist \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# One run over them all: a run per file would cost the suite seconds.
if [ ${#files[@]} -eq 0 ]; then
    fail "no C++ file found in $source"
elif ! "$tool" --dry-run -Werror "${files[@]}" 2>"$work/out"; then
    mapfile -t bad < <(sed -nE 's/^(.+):[0-9]+:[0-9]+: error: .*/\1/p' "$work/out" | uniq)
    for file in "${bad[@]}"; do
        fail "$file is not laid out as clang-format lays it out (clang-format -i formats it)"
    done
    [ ${#bad[@]} -gt 0 ] || fail "clang-format failed: $(head -20 "$work/out")"
    head -40 "$work/out"
fi
finish "%d C++ file(s) not laid out as clang-format lays them out" \
    "${#files[@]} C++ files laid out as clang-format lays them out"
