#!/usr/bin/env bash
# Builds the Windows targets with MinGW-w64 into build-win and runs their tests under Wine,
# in a Wine prefix of its own that is thrown away afterwards; the Linux build (build/) is
# what the Windows one is compared with. Needs no display; works as root. Exits with
# CTest's status.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

vantelo_install
vantelo_need wine wine64
# The host's vantelo-cli and name sorter, which the Windows ones are compared with.
vantelo_build vantelo-cli namesort
vantelo_build_windows

scratch=$(mktemp -d)
vantelo_wineprefix "$scratch"
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# One server for the whole run, so that each test does not start and stop its own.
wineserver -p
wineboot -i >/dev/null 2>&1
# Wine's null graphics driver: the window tests make real windows with no display at all.
# The desktop process that wineboot started could load no driver: the server starts again
# and wineboot starts the desktop with this one, its output into /dev/null (a desktop that a
# test's first window started would hold CTest's pipe open).
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
wineserver -k
wineserver -w
wineserver -p
wineboot >/dev/null 2>&1

# Cases that Wine alone makes slow run only when asked for.
select=(-LE slow)
if [ "${VANTELO_WINE_SLOW:-0}" = 1 ]; then
    select=()
else
    echo "not running the tests labelled slow (Wine creates files in a big folder far more"
    echo "slowly than Windows); VANTELO_WINE_SLOW=1 runs them too"
fi
status=0
ctest --test-dir "$vantelo_root/build-win" --output-on-failure --timeout 1800 "${select[@]}" "$@" ||
    status=$?
exit $status
