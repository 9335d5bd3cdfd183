#!/usr/bin/env bash
# Runs the cases that need the read-only attribute to hold as an unprivileged user, in a
# Wine prefix of that user's own: Wine run as root writes read-only files.
# usage: unprivileged.sh TESTS.exe GTEST_FILTER EMULATOR...
set -u
exe=$1 filter=$2
shift 2
. "$(dirname "$0")/../support/testlib.sh"
[ "$(id -u)" -eq 0 ] || skip "not root, so the main run already had the read-only cases"
hasnobody || skip "no runuser or no user nobody to run the read-only cases as"
# That user's home, where the prefix it makes and throws away goes as well.
chmod 755 "$work"
chown nobody "$work"
# A checkout in a private folder (mode 0700) is out of that user's reach: what it runs,
# the tests and the scripts that set up Wine, is copied where it can reach them.
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$work/run/scripts" "$work/run/cmake"
cp "$root/scripts/setup.sh" "$work/run/scripts/"
cp "$root/cmake/wine.sh" "$work/run/cmake/"
cp "$exe" "$work/run/"
chmod -R a+rX "$work/run"
setup=$work/run/scripts/setup.sh
exe=$work/run/$(basename "$exe")
emulator=("$@")
[ "${emulator[0]:-}" != "$root/cmake/wine.sh" ] || emulator[0]=$work/run/cmake/wine.sh
runuser -u nobody -- env HOME="$work" TMPDIR="$work" bash -c '
        . "$1"
        shift
        vantelo_winerun
        out=$("$@" --gtest_filter="'"$filter"'" 2>&1 | tr -d "\r")
        rc=$?
        echo "$out"
        # A case that skips here would prove nothing.
        if grep -q "SKIPPED \]" <<<"$out"; then exit 1; fi
        exit $rc' -- "$setup" "${emulator[@]}" "$exe"
