#!/usr/bin/env bash
# Builds the Windows targets with MinGW-w64 into build-win and runs their tests under Wine,
# in a Wine prefix of its own that is thrown away afterwards. Needs no display; works as
# root. Exits with CTest's status.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-win
jobs=$(nproc 2>/dev/null || echo 4)

. "$root/scripts/setup.sh"
vantelo_need cmake g++-mingw-w64-x86-64-posix wine wine64 libcli11-dev nlohmann-json3-dev

# The host's vantelo-cli, which the Windows one is compared with.
cmake -S "$root" -B "$build/host" -DVANTELO_WINDOWS=OFF >/dev/null
cmake --build "$build/host" -j "$jobs" --target vantelo-cli namesort

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DVANTELO_HOST_CLI="$build/host/cli/vantelo-cli" \
    -DVANTELO_HOST_NAMESORT="$build/host/tests/wine/namesort" >/dev/null
# Test executables exist once their folders hold sources.
known=$(cmake --build "$build" --target help)
targets=(vantelo-cli vantelo)
for t in platform_tests store_tests cli_tests windows_tests windows_win32_tests namesort; do
    if grep -qw "$t" <<<"$known"; then targets+=("$t"); fi
done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEARCH=win64
# Neither Mono nor Gecko is asked for, and nothing is put on a desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# One server for the whole run, so that each test does not start and stop its own.
mkdir -p "$WINEPREFIX"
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
ctest --test-dir "$build" --output-on-failure --timeout 1800 "${select[@]}" "$@" || status=$?
exit $status
