#!/usr/bin/env bash
# Runs the Win32 windows' DPI cases at 96, 120, 144 and 192 dots per inch: each in a run
# of its own, started after the prefix's LogPixels was set, in a Wine prefix of its own
# (the main run's stays at 96). VANTELO_DPI tells the cases which figure to expect.
# usage: dpi.sh TESTS.exe EMULATOR...
set -u
exe=$1
shift
. "$(cd "$(dirname "$0")/../../scripts" && pwd)/setup.sh"
# Wine's null graphics driver, as in the main run; the fonts a player's Wine has, as for
# the pictures (scripts/screenshot-windows.sh).
vantelo_winerun null fonts
status=0
for dpi in 96 120 144 192; do
    echo "== $dpi dots per inch"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1
    out=$(VANTELO_DPI=$dpi "$@" "$exe" --gtest_filter='DpiTest.*' 2>&1 | tr -d '\r')
    rc=$?
    echo "$out"
    # A run that ran no case, or skipped one, would prove nothing.
    if [ $rc -ne 0 ] || ! grep -q '^\[  PASSED  \] [1-9]' <<<"$out" ||
        grep -q 'SKIPPED \]' <<<"$out"; then
        status=1
    fi
done
exit $status
