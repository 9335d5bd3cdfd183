#!/usr/bin/env bash
# One fuzz target's run in the tests: every input of its corpus, then RUNS inputs made from
# it with the fixed seed 1. What the run learns goes to a scratch folder, never into the
# tree; an input that breaks a property is printed, to be added to the corpus.
# usage: run.sh TARGET CORPUS RUNS
set -u
target=$1 corpus=$2 runs=$3
. "$(dirname "$0")/../support/testlib.sh"
mkdir "$work/learnt"
# The target's own output (a usage error's text) is closed; the fuzzer's stays.
"$target" -seed=1 -runs="$runs" -close_fd_mask=3 -artifact_prefix="$work/" \
    "$work/learnt" "$corpus" 2>"$work/log"
status=$?
tail -n 5 "$work/log"
if [ "$status" -ne 0 ]; then
    grep -E -m 3 'broken property|ERROR:|runtime error' "$work/log"
    for found in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
        [ -e "$found" ] || continue
        echo "failing input ($(basename "$found")), to keep in $corpus:"
        od -A d -c "$found" | head -n 20
    done
    fail "$(basename "$target") broke a property"
fi
finish "%d fuzz run failed" "$(basename "$target"): $runs inputs from seed 1, nothing found"
