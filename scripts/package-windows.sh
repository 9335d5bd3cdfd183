#!/usr/bin/env bash
# Builds the Windows release and writes dist/vantelo-<version>-windows-x64.zip: the
# statically linked vantelo.exe and vantelo-cli.exe (no DLL beside them) and a README.txt
# for players with CR LF line ends. The version is CMake's project version.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

vantelo_need zip unzip
vantelo_build_windows vantelo vantelo-cli
build=$vantelo_root/build-win
version=$(cat "$build/version.txt")

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$build/vantelo.exe" "$build/vantelo-cli.exe" "$stage/"
# The build keeps its debug information for the tests; players get the programs alone.
x86_64-w64-mingw32-strip "$stage"/*.exe
sed -e "s/VERSION/$version/" -e 's/$/\r/' "$vantelo_root/docs/windows-readme.txt" >"$stage/README.txt"

# Nothing but system DLLs may be asked for: the .exe files are all a player gets.
for exe in "$stage"/*.exe; do
    if x86_64-w64-mingw32-objdump -p "$exe" | grep 'DLL Name' |
        grep -viE 'DLL Name: (kernel32|user32|gdi32|comctl32|msvcrt|advapi32|shell32|ole32)\.dll'; then
        echo "$exe needs a DLL that Windows does not bring" >&2
        exit 1
    fi
done

mkdir -p "$vantelo_root/dist"
zipfile=$vantelo_root/dist/vantelo-$version-windows-x64.zip
rm -f "$zipfile"
(cd "$stage" && zip -q -X "$zipfile" vantelo.exe vantelo-cli.exe README.txt)
unzip -l "$zipfile"
echo "Wrote $zipfile"
