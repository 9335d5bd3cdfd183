#!/usr/bin/env bash
# Makes docs/mainwindow-windows.png: the Win32 vantelo.exe under Wine on a copy of the demo
# game, in a Wine virtual desktop on an invisible X server, after a user's mouse clicks
# have selected nightsky and turned it on. With --dpi N, the same with the system at N
# dots per inch (120, 144, 192: 125, 150, 200 %), into docs/mainwindow-windows-Ndpi.png.
# usage: screenshot-windows.sh [--dpi N]
set -euo pipefail
. "$(dirname "$0")/setup.sh"

dpi=96
if [ "${1:-}" = --dpi ]; then
    dpi=${2:?--dpi needs a figure}
    shift 2
fi
# The picture, and the screen: 1024 x 768 at 96 dots per inch, as large in inches at the
# others.
case $dpi in
96) picture=docs/mainwindow-windows.png screen=1024x768 ;;
120) picture=docs/mainwindow-windows-120dpi.png screen=1280x960 ;;
144) picture=docs/mainwindow-windows-144dpi.png screen=1536x1152 ;;
192) picture=docs/mainwindow-windows-192dpi.png screen=2048x1536 ;;
*)
    echo "usage: $0 [--dpi 96|120|144|192]" >&2
    exit 64
    ;;
esac

vantelo_need wine wine64 fonts-wine xvfb xdotool imagemagick
vantelo_build_windows vantelo mainplaces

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
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 number <&3
export DISPLAY=:$number

wineboot -i >"$scratch/wine.log" 2>&1
# The bitmap "MS Sans Serif" of fonts-wine, where Wine looks for the system's fonts.
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# The system's dots per inch, which the program scales its windows to.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >>"$scratch/wine.log" 2>&1

cp -R "$vantelo_root/demo/game" "$scratch/"
folder=$scratch/game/patches/multi
cp "$vantelo_root/build-win/vantelo.exe" "$vantelo_root/build-win/docs/tool/mainplaces.exe" "$folder/"
# Where the program puts its window and controls at this DPI, in screen pixels: the real
# window's code asked, as docs/tool builds the Qt window for its picture.
(cd "$folder" && wine mainplaces.exe 2>>"$scratch/wine.log" | tr -d '\r') >"$scratch/places"
# The place of the window ("vantelo"), a control (its layout name) or a list's item
# (LIST/ITEM): left, top, width, height.
place() {
    local found
    found=$(awk -v name="$1" '$1 == name { print $2, $3, $4, $5 }' "$scratch/places")
    [ -n "$found" ] || { echo "the program gave no place for $1" >&2; return 1; }
    echo "$found"
}
# The middle of one, as a click there.
middle() {
    local left top width height
    read -r left top width height <<<"$(place "$1")" && [ -n "$height" ] || return 1
    echo $((left + width / 2)) $((top + height / 2))
}
read -r left top width height <<<"$(place vantelo)"
[ -n "$height" ] || exit 1
item=$(middle patchav/nightsky) && turnon=$(middle turnon) || exit 1
(cd "$folder" && wine explorer "/desktop=vantelo,$screen" vantelo.exe >>"$scratch/wine.log" 2>&1 &)
for _ in $(seq 60); do
    xdotool search --name "vantelo - Wine desktop" >/dev/null 2>&1 && break
    sleep 0.5
done
sleep 3
# The keyboard focus to the desktop's X window: with no window manager to give it, Wine
# keeps the program's window inactive and the first click only activates it.
xdotool search --name "vantelo - Wine desktop" windowfocus
sleep 1

# A user's clicks: the folder nightsky, then "Turn ON".
xdotool mousemove $item click 1
sleep 1
xdotool mousemove $turnon click 1
sleep 2
[ -f "$folder/nightsky.act" ] || { echo "nightsky was not turned on" >&2; exit 1; }
# Off the window, so that no button is drawn as hovered.
xdotool mousemove $((left + width + 40)) $((top + height + 40))
sleep 1
mkdir -p "$vantelo_root/docs"
import -window root -crop "${width}x${height}+${left}+${top}" +repage "$vantelo_root/$picture"
echo "Wrote $vantelo_root/$picture"
