#!/usr/bin/env bash
# Makes docs/mainwindow-windows.png: the Win32 vantelo.exe under Wine on a copy of the demo
# game, in a Wine virtual desktop on an invisible X server, after a user's mouse clicks
# have selected nightsky and turned it on.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

vantelo_need wine wine64 fonts-wine xvfb xdotool imagemagick
vantelo_build_windows vantelo

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantelo-winshot-XXXXXX")
vantelo_wineprefix "$scratch"
xvfb=
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# An X server on a free display of its own.
exec 3<> >(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 number <&3
export DISPLAY=:$number

wineboot -i >"$scratch/wine.log" 2>&1
# The bitmap "MS Sans Serif" of fonts-wine, where Wine looks for the system's fonts.
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"

cp -R "$vantelo_root/demo/game" "$scratch/"
folder=$scratch/game/patches/multi
cp "$vantelo_root/build-win/vantelo.exe" "$folder/"
(cd "$folder" && wine explorer /desktop=vantelo,1024x768 vantelo.exe >>"$scratch/wine.log" 2>&1 &)
for _ in $(seq 60); do
    xdotool search --name "vantelo - Wine desktop" >/dev/null 2>&1 && break
    sleep 0.5
done
sleep 3

# The main window stands at 389,140 on the screen; Wine's frame puts its client area at
# 393,163. A user's clicks: the folder nightsky (second item), then "Turn ON".
xdotool mousemove $((393 + 48)) $((163 + 69)) click 1
sleep 1
xdotool mousemove $((393 + 68)) $((163 + 208)) click 1
sleep 2
[ -f "$folder/nightsky.act" ] || { echo "nightsky was not turned on" >&2; exit 1; }
# Away from the buttons, so that none is drawn as hovered.
xdotool mousemove 900 700
sleep 1
mkdir -p "$vantelo_root/docs"
import -window root -crop 430x318+389+140 +repage "$vantelo_root/docs/mainwindow-windows.png"
echo "Wrote $vantelo_root/docs/mainwindow-windows.png"
