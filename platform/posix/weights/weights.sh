#!/usr/bin/env bash
# Makes the collation's weight tables again (collationtable.cpp, extendedweights.cpp and
# kanaweights.cpp of platform/posix/) from Windows' own sort keys: builds weights.cpp with
# MinGW-w64 into build-win/ and runs it under Wine in a throw-away prefix, with the user
# locale en-US whose weights the tables hold. Writes over the tree's tables, or into FOLDER.
# usage: platform/posix/weights/weights.sh [FOLDER]
set -euo pipefail
. "$(dirname "$0")/../../../scripts/setup.sh"

out=${1:-$vantelo_root/platform/posix}
mkdir -p "$out"
out=$(cd "$out" && pwd)

vantelo_need wine wine64 googletest
vantelo_build_windows collationweights
vantelo_winerun

# All three made before any is replaced, so that a failed run leaves the tables as they were.
made=$vantelo_scratch/tables
mkdir "$made"
(cd "$made" && LC_ALL=C.UTF-8 wine "$vantelo_root/build-win/tests/wine/collationweights.exe")
for table in collationtable.cpp extendedweights.cpp kanaweights.cpp; do
    mv "$made/$table" "$out/$table"
    echo "wrote $out/$table"
done
