#!/usr/bin/env bash
# Makes docs/mainwindow-windows.png: the Win32 vantelo.exe under Wine on a copy of the demo
# game, in a Wine virtual desktop on an invisible X server, after a user's mouse clicks
# have selected nightsky and turned it on.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-win

. "$root/scripts/setup.sh"
vantelo_need cmake g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xdotool imagemagick

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" --target vantelo

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantelo-winshot-XXXXXX")
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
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

mkdir -p "$WINEPREFIX"
wineboot -i >"$scratch/wine.log" 2>&1
# The bitmap "MS Sans Serif" of fonts-wine, where Wine looks for the system's fonts.
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"

cp -R "$root/demo/game" "$scratch/"
folder=$scratch/game/patches/multi
cp "$build/windows/vantelo.exe" "$folder/"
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
mkdir -p "$root/docs"
import -window root -crop 430x318+389+140 +repage "$root/docs/mainwindow-windows.png"
echo "Wrote $root/docs/mainwindow-windows.png"
