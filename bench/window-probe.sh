#!/usr/bin/env bash
# The window's switch against vantelo-cli's on one patch of small files, under Wine in a
# throw-away prefix, the window probed with WM_NULL every 200 ms meanwhile. Prints one line
# per round; asserts nothing.
#   bench/window-probe.sh [FILES [ROUNDS]]        5,000 files and 3 rounds unless told
# VANTELO_PROBE_BUILD names another cross build folder holding both programs.
set -euo pipefail
. "$(dirname "$0")/../scripts/setup.sh"

files=${1:-5000}
rounds=${2:-3}
build=${VANTELO_PROBE_BUILD:-}
if [ -z "$build" ]; then
    vantelo_build_windows vantelo-windowprobe vantelo-cli
    build=$vantelo_root/build-win
fi

vantelo_winerun null
scratch=$vantelo_scratch

# The program folder game/multi, the game data two levels up, one patch of small files.
mkdir -p "$scratch/data" "$scratch/game/multi/big"
(cd "$scratch/game/multi/big" && for ((i = 0; i < files; ++i)); do echo x >"f$i.txt"; done)
cp "$build/vantelo-windowprobe.exe" "$build/vantelo-cli.exe" "$scratch/game/multi/"
cd "$scratch/game/multi"
echo "$files files, $rounds rounds"
VANTELO_PROBE_ROUNDS=$rounds wine vantelo-windowprobe.exe big
