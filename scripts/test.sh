#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Windows build under Wine
# first, then the Linux build, whose CTest summary closes the output.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

vantelo_install
vantelo_build

status=0
if [ -x "$vantelo_root/scripts/wine-tests.sh" ]; then
    "$vantelo_root/scripts/wine-tests.sh" || status=$?
fi

# The Windows release is built on every run, so that it cannot rot.
"$vantelo_root/scripts/package-windows.sh" >/dev/null || status=$?

(cd "$vantelo_root" && ctest --preset linux -j "$vantelo_jobs") || status=$?
exit "$status"
