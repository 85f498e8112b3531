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
# Window names are matched without regard to case: the box is the one named exactly so.
named_exactly() {
  for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = "$1" ] && { echo "$w"; return 0; }
  done
  return 0
}
box=""
for _ in $(seq 200); do
  box=$(named_exactly quenlar)
  [ -n "$box" ] && break
  [ -n "$(named_exactly Quenlar)" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no message box about the missing font"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quenlar$' 2>/dev/null | head -n1) || true
[ -n "$window" ] || fail "no main window after the message"
sleep 0.5
[ -z "$(named_exactly quenlar)" ] || fail "the message came twice"
xdotool windowfocus --sync "$window" 2>/dev/null || true
end_program
echo "no font for Chinese: told once, then the main window: ok"
