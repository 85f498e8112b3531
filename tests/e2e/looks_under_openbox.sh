#!/usr/bin/env bash
# Pictures of the program under a window manager (openbox), for a person to look at: the menu
# bar after F10, "查询语句", "创建表" with "添加" focused, "删除纪录", "添加到收藏夹" as it
# opens, the delay field's message box, and the main window maximised. Not part of the test
# suite; run it with under_xvfb.sh.
#   looks_under_openbox.sh <program> <folder for the pictures>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$2"
mkdir -p "$out"
openbox > /dev/null 2>&1 &
wm=$!
sleep 1
source "$here/program.sh"
trap 'kill "$wm" 2>/dev/null || true; cleanup' EXIT
start_program "$1"

shot() { sleep 0.8; import -window root "$out/$1.png"; }
keys() { xdotool windowactivate --sync "$window" 2>/dev/null || true; sleep 0.2; xdotool key --delay 150 "$@"; }

keys F10
shot menu-after-f10
xdotool key Escape

keys F10 Right Down Down Down Return
shot select-builder
xdotool key Escape

# From "表名称", nine Tabs reach "添加" (the reference fields are disabled).
keys F10 Right Down Right Down Return
sleep 0.5
xdotool key --delay 60 Tab Tab Tab Tab Tab Tab Tab Tab Tab
shot create-table
xdotool key Escape

keys F10 Right Down Down Right Down Down Return
shot delete-rows
xdotool key Escape

keys F10 Right Right Down Down Return
shot favourites-link
xdotool key Escape

# A letter in the delay field, then OK: the refusal.
keys F10 Right Right Down Down Down Down Down Return
sleep 0.5
xdotool key Tab
xdotool type x
xdotool key Return
shot delay-message
xdotool key Return
sleep 0.3
xdotool key Escape

# A snippet in the output box; the title bar's maximise button (left of the close button).
keys F10 Right Right Down Down Down Down Down Down Down Return
# (xwininfo: xdotool's position of a framed window is off by the frame.)
left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $4 }')
top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')
width=$(xwininfo -id "$window" | awk '/Width:/ { print $2 }')
xdotool mousemove $((left + width - 26)) $((top - 10)) click 1
sleep 0.5
shot main-maximised
end_program
echo "pictures in $out"
