#!/usr/bin/env bash
# Builds Vantelo and starts it the way a user would: the executable placed in the folder
# that holds the patch folders and started there.
#   scripts/start.sh           a fresh copy of the demo game in a temporary folder
#   scripts/start.sh FOLDER    Vantelo placed in FOLDER and started there
# Without a display it starts under xvfb-run (an invisible X server) and says so.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

headless=0
[ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && headless=1

if [ $# -gt 1 ]; then
    echo "usage: $0 [FOLDER]" >&2
    exit 64
fi
if [ $# -eq 1 ] && [ ! -d "$1" ]; then
    echo "$0: no folder $1" >&2
    exit 1
fi

if [ "$headless" -eq 1 ]; then vantelo_install xvfb xauth; else vantelo_install; fi
vantelo_build

if [ $# -eq 1 ]; then
    folder=$(cd "$1" && pwd)
else
    # A copy outside the source tree, so that switching patches leaves the repository clean.
    copy=$(mktemp -d "${TMPDIR:-/tmp}/vantelo-demo-XXXXXX")
    cp -R "$vantelo_root/demo/game" "$copy/"
    folder=$copy/game/patches/multi
    echo "Demo game copied to $copy/game"
fi

cp "$vantelo_root/build/vantelo" "$folder/vantelo"
echo "Starting $folder/vantelo in $folder"
cd "$folder"
if [ "$headless" -eq 1 ]; then
    echo "No display (DISPLAY is empty): running under xvfb-run, where the window cannot be seen."
    echo "Stop it with Ctrl-C; use vantelo-cli (build/vantelo-cli) to switch patches without a window."
    exec xvfb-run -a ./vantelo
fi
exec ./vantelo
