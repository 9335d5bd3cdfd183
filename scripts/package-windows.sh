#!/usr/bin/env bash
# Builds the Windows release and writes dist/vantelo-<version>-windows-x64.zip: the
# statically linked vantelo.exe and vantelo-cli.exe (no DLL beside them) and a README.txt
# for players with CR LF line ends. The version is CMake's project version.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-win
jobs=$(nproc 2>/dev/null || echo 4)

. "$root/scripts/setup.sh"
vantelo_need cmake g++-mingw-w64-x86-64-posix zip unzip

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j "$jobs" --target vantelo vantelo-cli
version=$(cat "$build/version.txt")

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$build/windows/vantelo.exe" "$build/cli/vantelo-cli.exe" "$stage/"
# The build keeps its debug information for the tests; players get the programs alone.
x86_64-w64-mingw32-strip "$stage"/*.exe
sed -e "s/VERSION/$version/" -e 's/$/\r/' "$root/docs/windows-readme.txt" >"$stage/README.txt"

# Nothing but system DLLs may be asked for: the .exe files are all a player gets.
for exe in "$stage"/*.exe; do
    if x86_64-w64-mingw32-objdump -p "$exe" | grep 'DLL Name' |
        grep -viE 'DLL Name: (kernel32|user32|gdi32|comctl32|msvcrt|advapi32|shell32|ole32)\.dll'; then
        echo "$exe needs a DLL that Windows does not bring" >&2
        exit 1
    fi
done

mkdir -p "$root/dist"
zipfile=$root/dist/vantelo-$version-windows-x64.zip
rm -f "$zipfile"
(cd "$stage" && zip -q -X "$zipfile" vantelo.exe vantelo-cli.exe README.txt)
unzip -l "$zipfile"
echo "Wrote $zipfile"
