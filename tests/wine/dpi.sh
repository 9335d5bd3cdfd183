#!/usr/bin/env bash
# Runs the Win32 windows' DPI cases at 96, 120, 144 and 192 dots per inch: each in a run
# of its own, started after the prefix's LogPixels was set, in a Wine prefix of its own
# (the main run's stays at 96). VANTELO_DPI tells the cases which figure to expect.
# usage: dpi.sh TESTS.exe EMULATOR...
set -u
exe=$1
shift
. "$(cd "$(dirname "$0")/../../scripts" && pwd)/setup.sh"
scratch=$(mktemp -d)
vantelo_wineprefix "$scratch"
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null; rm -rf "$scratch"' EXIT
# Wine's null graphics driver, as in the main run: windows with no display at all.
wineboot -i >/dev/null 2>&1
# The fonts a player's Wine has, "MS Sans Serif" among them, where Wine looks for the
# system's fonts, as for the pictures (scripts/screenshot-windows.sh).
if [ -d /usr/share/wine/fonts ]; then
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
fi
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
wineserver -k
wineserver -w
wineboot >/dev/null 2>&1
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
