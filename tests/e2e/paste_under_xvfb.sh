#!/usr/bin/env bash
# Pastes into the output box when the clipboard offers nothing: with no owner of the clipboard
# or the primary selection (Ctrl+V, Shift+Insert, a middle click), and with an owner that never
# answers. The program stays up with its output, and pastes normally afterwards. Run it with
# under_xvfb.sh.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/program.sh"

alive() { kill -0 "$app" 2>/dev/null || fail "the program ended after $1"; }

start_program "$1"

# "返回上一页" writes its text; the output box then has the focus.
xdotool key --delay 120 F10 Right Right Down Down Down Down Down Down Down Return
sleep 0.5
expected='<a href="javascript:history.back(-1)">返回上一页</a>'

# No owner of either selection.
xdotool key ctrl+v
sleep 0.5
alive "Ctrl+V with no clipboard owner"
xdotool key shift+Insert
sleep 0.5
alive "Shift+Insert with no clipboard owner"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 3)) click 2
sleep 0.5
alive "a middle click with no primary selection"

# An owner that takes both and never answers: the toolkit gives up after its time-out.
/usr/bin/python3 "$here/silent_clipboard_owner.py" > "$work/owner.log" &
owner=$!
for _ in $(seq 50); do grep -q owner "$work/owner.log" 2>/dev/null && break; sleep 0.1; done
grep -q owner "$work/owner.log" || fail "the silent owner did not take the clipboard"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key ctrl+v
sleep 7
alive "Ctrl+V with an owner that never answers"
kill "$owner"
wait "$owner" 2>/dev/null || true

# The output is what the command wrote.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --delay 120 Tab space
sleep 0.5
got="$(timeout 5 xclip -o -selection clipboard)" || fail "nothing on the clipboard after the copy"
[ "$got" = "$expected" ] || fail "the output after the pastes: '$got'"

# A paste that offers text inserts it: into the output box, then the box's text copied out.
printf 'pasted' | xclip -selection clipboard
sleep 0.3
xdotool key --delay 120 shift+Tab ctrl+a ctrl+v
sleep 0.5
xdotool key --delay 120 ctrl+a ctrl+c
sleep 0.5
got="$(timeout 5 xclip -o -selection clipboard)" || fail "nothing on the clipboard after the paste"
[ "$got" = "pasted" ] || fail "the box after pasting 'pasted': '$got'"

end_program
echo "pastes that offer nothing insert nothing; the output stays; a real paste works: ok"
