#!/usr/bin/env bash
# Makes docs/mainwindow.png: the real main window, drawn offscreen, on a copy of the demo
# game with the nightsky patch turned on.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

vantelo_install
vantelo_build grabmain

copy=$(mktemp -d "${TMPDIR:-/tmp}/vantelo-shot-XXXXXX")
trap 'rm -rf "$copy"' EXIT
cp -R "$vantelo_root/demo/game" "$copy/"
folder=$copy/game/patches/multi
cp "$vantelo_root/build/docs/tool/grabmain" "$folder/"
mkdir -p "$vantelo_root/docs"
(cd "$folder" && QT_QPA_PLATFORM=offscreen ./grabmain "$vantelo_root/docs/mainwindow.png" nightsky \
    "$vantelo_root/docs/editor.png" "$vantelo_root/docs/mainwindow-switching.png")
echo "Wrote $vantelo_root/docs/mainwindow.png, editor.png and mainwindow-switching.png"
