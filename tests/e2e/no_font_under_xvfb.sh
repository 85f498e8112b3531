#!/usr/bin/env bash
# Started where no installed font can draw Chinese (a fontconfig with only the DejaVu faces):
# the program says so once, in a message box titled with its name, and then opens its window
# as always. Run it with under_xvfb.sh.
#   no_font_under_xvfb.sh <program>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/program.sh"

fonts=/usr/share/fonts/truetype/dejavu
[ -d "$fonts" ] || fail "no $fonts"
cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$fonts</dir>
  <cachedir>$work/fontcache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"

"$1" > "$work/program.log" 2>&1 &
app=$!
# The box is titled with the program's name, as the main window is; it comes first, alone.
named_exactly() {
  for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = "$1" ] && echo "$w"
  done
  return 0
}
box=""
for _ in $(seq 200); do
  box=$(named_exactly Quenlar | head -n1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no message box about the missing font"
xprop -id "$box" WM_CLASS _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "_NET_WM_WINDOW_TYPE_DIALOG" \
  || fail "the first window titled Quenlar is not the message box"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
window=""
for _ in $(seq 200); do
  window=$(named_exactly Quenlar | grep -vx "$box" | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no main window after the message"
sleep 0.5
[ "$(named_exactly Quenlar | wc -l)" -eq 1 ] || fail "the message came twice"
xdotool windowfocus --sync "$window" 2>/dev/null || true
end_program
echo "no font for Chinese: told once, then the main window: ok"
