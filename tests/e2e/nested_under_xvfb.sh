#!/usr/bin/env bash
# Opens the SELECT builder in the real program under Xvfb and nests ten builders through its
# subquery button, as a user clicks: each level open costs less than 1 MB of resident memory
# (a blocked window keeps no pixel buffer), and when the builders above it close, the first
# one shows again exactly what it showed before (it is painted anew where it was covered).
# Run it with under_xvfb.sh.
#   nested_under_xvfb.sh <program> [no-memory-check]
# With no-memory-check the memory per level is only printed (a build with AddressSanitizer
# keeps freed memory in quarantine and pads every block).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/program.sh"

levels=10
check_memory=yes
[ "${2:-}" = "no-memory-check" ] && check_memory=no

start_program "$1"
main="$window"

windows() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort -n; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$app/status"; }
# What the resident memory is made of, for a failure to tell.
rss_parts() { grep -E '^Rss(Anon|File|Shmem):' "/proc/$app/status" | tr -s ' \t\n' ' '; }
# The builder's window on the screen, as a picture, without the subquery button (pressed,
# it has the focus and the pointer afterwards) and the OK button (whose default mark the
# focused button takes).
picture() {
  xwd -silent -id "$1" | convert xwd:- -fill black -draw "rectangle $button_box" -draw "rectangle $ok_box" "$2"
}
# Pixels that differ between two pictures (a caret may blink in one of them).
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# F10 selects the menu bar; Right to "SQL代码", Down opens it, two more reach "Select语句".
xdotool key --delay 150 F10 Right Down Down Down Return
sleep 0.8
first=$(windows | tail -n1)
[ "$first" != "$main" ] || fail "the SELECT builder did not open"
eval "$(xdotool getwindowgeometry --shell "$first")"
# The subquery button, from its place in the 380 x 356 unit template: {230, 231, 128, 14}.
button_x=$((294 * WIDTH / 380))
button_y=$((238 * HEIGHT / 356))
button_box="$((228 * WIDTH / 380)),$((229 * HEIGHT / 356)) $((360 * WIDTH / 380)),$((247 * HEIGHT / 356))"
# The OK button: {323, 7, 50, 14}.
ok_box="$((321 * WIDTH / 380)),$((5 * HEIGHT / 356)) $((375 * WIDTH / 380)),$((23 * HEIGHT / 356))"
picture "$first" "$work/first-before.png"

sleep 0.5
rss_first=$(rss_kb)
parts_first=$(rss_parts)
for level in $(seq 2 "$levels"); do
  [ "$level" -eq "$levels" ] && picture "$(windows | tail -n1)" "$work/below-before.png"
  xdotool mousemove --window "$first" "$button_x" "$button_y" click 1
  sleep 0.5
done
# A slow machine may still be opening the last ones.
for _ in $(seq 50); do [ "$(windows | wc -l)" -eq $((levels + 1)) ] && break; sleep 0.2; done
open=$(windows | wc -l)
[ "$open" -eq $((levels + 1)) ] || fail "$open windows open, expected the main window and $levels builders"
sleep 1
rss_last=$(rss_kb)
parts_last=$(rss_parts)
per_level=$(( (rss_last - rss_first) / (levels - 1) ))
echo "resident memory per nested builder: $per_level kB"
[ "$check_memory" = no ] || [ "$per_level" -lt 1024 ] ||
  fail "each nested builder costs $per_level kB (one builder: $parts_first; $levels: $parts_last)"

# The top builder moved off the one below it (no window manager here to move it): the
# uncovered builder, blocked, paints itself again; only its focus frame looks different.
top=$(windows | tail -n1)
below=$(windows | tail -n2 | head -n1)
eval "$(xdotool getwindowgeometry --shell "$top")"
xdotool windowmove "$top" $((X - WIDTH - 50)) "$Y"
sleep 0.5
picture "$below" "$work/below-after.png"
diff=$(differing "$work/below-before.png" "$work/below-after.png")
echo "pixels of the uncovered builder changed: $diff"
[ "$diff" -lt 1000 ] || fail "the uncovered builder does not show what it showed before ($diff pixels differ)"
xdotool windowmove "$top" "$X" "$Y"
sleep 0.3

for _ in $(seq 2 "$levels"); do
  xdotool key Escape
  sleep 0.4
done
[ "$(windows | tail -n1)" = "$first" ] || fail "the first builder is not the top window again"
picture "$first" "$work/first-after.png"
diff=$(differing "$work/first-before.png" "$work/first-after.png")
echo "pixels of the first builder changed: $diff"
[ "$diff" -lt 200 ] || fail "the first builder does not show what it showed before ($diff pixels differ)"

# Esc ends the first builder; in the main window it ends nothing, Alt+F4 ends the program.
xdotool key Escape
sleep 0.4
end_program
echo "nested builders under Xvfb: memory per level, painted again when uncovered: ok"
