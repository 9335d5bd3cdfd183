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

# The window tests make real windows, on Wine's null graphics driver.
vantelo_winerun null

# The test preset a developer runs, mingw; cases that Wine alone makes slow run only when
# asked for, by its sibling mingw-all.
preset=mingw
if [ "${VANTELO_WINE_SLOW:-0}" = 1 ]; then
    preset=mingw-all
else
    echo "not running the tests labelled slow (Wine creates files in a big folder far more"
    echo "slowly than Windows); VANTELO_WINE_SLOW=1 runs them too"
fi
status=0
(cd "$vantelo_root" && ctest --preset "$preset" "$@") || status=$?
exit $status
