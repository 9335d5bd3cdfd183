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
case $dpi in
96) picture=docs/mainwindow-windows.png ;;
120 | 144 | 192) picture=docs/mainwindow-windows-${dpi}dpi.png ;;
*)
    echo "usage: $0 [--dpi 96|120|144|192]" >&2
    exit 64
    ;;
esac
# A measure of the layout (pixels at 96 dots per inch) at this DPI, rounded as the program
# rounds it.
scaled() { echo $((($1 * dpi + 48) / 96)); }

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
screen=$(scaled 1024)x$(scaled 768)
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
cp "$vantelo_root/build-win/vantelo.exe" "$folder/"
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

# The main window stands at 389,140 on the screen, 430 x 318 with its frame (all scaled);
# Wine's frame puts its client area 4,23 further in at 96 dots per inch. A user's clicks:
# the folder nightsky (the second item, 13 pixels high at 96), then "Turn ON".
left=$(scaled 389) top=$(scaled 140) width=$(scaled 430) height=$(scaled 318)
clientx=$((left + $(scaled 4))) clienty=$((top + $(scaled 23)))
xdotool mousemove $((clientx + $(scaled 48))) $((clienty + $(scaled 48) + 2 + $(scaled 13) * 3 / 2)) click 1
sleep 1
xdotool mousemove $((clientx + $(scaled 68))) $((clienty + $(scaled 208))) click 1
sleep 2
[ -f "$folder/nightsky.act" ] || { echo "nightsky was not turned on" >&2; exit 1; }
# Away from the buttons, so that none is drawn as hovered.
xdotool mousemove $(scaled 900) $(scaled 700)
sleep 1
mkdir -p "$vantelo_root/docs"
import -window root -crop "${width}x${height}+${left}+${top}" +repage "$vantelo_root/$picture"
echo "Wrote $vantelo_root/$picture"
