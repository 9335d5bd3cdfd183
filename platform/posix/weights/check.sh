#!/usr/bin/env bash
# The collation's weight tables made again by the Windows program under the emulator and
# compared byte for byte with the tree's: a row changed by hand, or a program that no
# longer writes what the tree holds, fails here (weights.sh writes the tables anew).
# usage: check.sh WEIGHTS.exe TABLES_FOLDER EMULATOR...
set -u
. "$(dirname "$0")/../../../tests/support/testlib.sh"
program=$(abs "$1") tables=$2
shift 2
emulator=("$@")

# The tables hold the weights of en-US, which Wine makes the user locale of the C locale.
if ! (cd "$work" && LC_ALL=C.UTF-8 "${emulator[@]}" "$program"); then
    fail "the program could not make the tables"
    finish "%d failure" ""
fi
for table in collationtable.cpp extendedweights.cpp kanaweights.cpp; do
    if ! cmp -s "$tables/$table" "$work/$table"; then
        fail "$table differs from what the system's keys give (tree's left, made right):"
        diff "$tables/$table" "$work/$table" | head -20
    fi
done
finish "%d table(s) differ; platform/posix/weights/weights.sh writes them anew" \
    "the three tables are what the system's sort keys give"
