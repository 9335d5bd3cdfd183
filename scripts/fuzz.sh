#!/usr/bin/env bash
# Runs one fuzz target of tests/fuzz for as long as wanted (60 seconds unless told), from
# its corpus in the tree; what it learns is kept in build-fuzz/corpus/TARGET for the next
# run, and an input that breaks a property is written to build-fuzz/found/, to be added to
# tests/fuzz/corpus/TARGET once its fault is mended. Further words go to libFuzzer
# (-jobs=4 -workers=4 runs four at once).
# Usage: scripts/fuzz.sh TARGET [SECONDS] [LIBFUZZER OPTIONS...]
set -euo pipefail
. "$(dirname "$0")/setup.sh"

if [ $# -lt 1 ] || [ ! -d "$vantelo_root/tests/fuzz/corpus/$1" ]; then
    echo "usage: scripts/fuzz.sh TARGET [SECONDS] [LIBFUZZER OPTIONS...]" >&2
    echo "targets: $(ls "$vantelo_root/tests/fuzz/corpus" | tr '\n' ' ')" >&2
    exit 64
fi
target=$1
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))

vantelo_install
vantelo_install_fuzz
vantelo_preset fuzz fuzz_"$target" >/dev/null
build=$vantelo_root/build-fuzz
mkdir -p "$build/corpus/$target" "$build/found"
cd "$build"
exec "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -close_fd_mask=3 \
    -artifact_prefix="$build/found/" "$@" "$build/corpus/$target" \
    "$vantelo_root/tests/fuzz/corpus/$target"
