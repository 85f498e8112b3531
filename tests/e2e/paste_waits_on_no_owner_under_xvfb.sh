#!/usr/bin/env bash
# Pastes from a clipboard owner that does not answer (a stopped xclip) never stop the window:
# each gesture (Ctrl+V, Shift+Insert, a middle click, the context menu's 粘贴) in the name
# field of 创建数据库 and in the output box, with the window answering pings all along and
# what is typed before and after each paste kept in order. An owner that answers after 1 s
# gets its text in where the caret was. Run it with under_xvfb.sh.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/program.sh"

owners=()
stop_owners() {
  for p in "${owners[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  owners=()
}
trap 'stop_owners; cleanup' EXIT

# Takes `selection` with `text` by xclip and stops it: it holds the selection, answering nothing.
silent_owner() {
  printf '%s' "$2" | xclip -quiet -selection "$1" -i 2> /dev/null &
  owners+=($!)
  disown $!
  for _ in $(seq 50); do [ "$(xclip -o -selection "$1" 2> /dev/null)" = "$2" ] && break; sleep 0.1; done
  kill -STOP "${owners[-1]}"
}

wait_given_up() { sleep 2.6; }

start_program "$1"

# A slow owner: answers 1 s after the paste; the text goes in where the caret was.
xdotool key --delay 150 F10 Right Down Right Return
dialog=$(timeout 5 xdotool search --sync --onlyvisible --name '^创建数据库$' | head -n1) || fail "no 创建数据库 dialog"
sleep 0.3
silent_owner clipboard slow
xdotool type --delay 50 'p'
xdotool key ctrl+v
xdotool type --delay 50 'q'
sleep 1
kill -CONT "${owners[-1]}"
sleep 0.5
stop_owners

# Silent owners of both selections: each gesture gives up after 2 s, the window answering.
silent_owner clipboard never
silent_owner primary never
ping_window "$dialog" 12
xdotool type --delay 50 'a'
xdotool key ctrl+v
xdotool type --delay 50 'b'
wait_given_up
xdotool key shift+Insert
xdotool type --delay 50 'c'
wait_given_up
xdotool key End
xdotool key Menu
sleep 0.3
xdotool key p
xdotool type --delay 50 'd'
wait_given_up
check_pings "the field"
kill -0 "$app" 2>/dev/null || fail "the program ended"
xdotool key Return
sleep 0.5
# The statement in the output box, copied out: the slow owner's text where the caret was,
# and all that was typed around the pastes given up.
xdotool key --delay 120 Tab space
sleep 0.5
got="$(timeout 5 xclip -o -selection clipboard)" || fail "nothing on the clipboard after the copy"
[ "$got" = "CREATE DATABASE pslowqabcd;" ] || fail "the statement after the pastes: '$got'"

# The output box, the focus back in it; a middle click at its end, then at the start each key.
silent_owner clipboard never
silent_owner primary never
xdotool key shift+Tab
sleep 0.3
ping_window "$window" 14
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH - 60)) $((Y + HEIGHT / 2)) click 2
xdotool type --delay 50 'm'
wait_given_up
xdotool key ctrl+Home
xdotool type --delay 50 '1'
xdotool key ctrl+v
xdotool type --delay 50 '2'
wait_given_up
xdotool key shift+Insert
xdotool type --delay 50 '3'
wait_given_up
xdotool key Menu
sleep 0.3
xdotool key p
xdotool type --delay 50 '4'
wait_given_up
check_pings "the output box"
stop_owners
xdotool key --delay 120 ctrl+a ctrl+c
sleep 0.5
got="$(timeout 5 xclip -o -selection clipboard)" || fail "nothing on the clipboard after copying the box"
[ "$got" = "1234CREATE DATABASE pslowqabcd;m" ] || fail "the box after the pastes: '$got'"

end_program
echo "pastes from an owner that does not answer: the window answers, each given up after 2 s, the typing kept; a slow owner's text at the caret: ok"
