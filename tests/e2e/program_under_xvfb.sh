#!/usr/bin/env bash
# Starts the real program under Xvfb as a user would: finds its window, picks a command
# from the menu with the keyboard, copies the output and reads the X clipboard back in both
# formats, then ends the program with Esc.
set -euo pipefail

program="$1"
work="$(mktemp -d)"
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" | tail -n 40 >&2
  exit 1
}

# A free display, chosen by the server itself.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM

"$program" > "$work/program.log" 2>&1 &
app=$!

window=$(xdotool search --sync --onlyvisible --name '^Quenlar$' 2>/dev/null | head -n1) || true
[ -n "$window" ] || fail "no window titled Quenlar"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.3

# F10 selects the menu bar; Right twice to "JavaScript代码", Down opens it, six more Downs
# reach "返回上一页", Enter picks it. Tab moves to the copy button, Space presses it.
xdotool key --delay 120 F10 Right Right Down Down Down Down Down Down Down Return
sleep 0.3
xdotool key --delay 120 Tab space
sleep 0.5

expected='<a href="javascript:history.back(-1)">返回上一页</a>'
got="$(timeout 5 xclip -o -selection clipboard)" || fail "nothing on the clipboard"
[ "$got" = "$expected" ] || fail "clipboard text: '$got'"

gbk_hex="$(timeout 5 xclip -o -selection clipboard -t 'text/plain;charset=GBK' | od -An -tx1 | tr -d ' \n')"
want_hex="$(printf '%s' "$expected" | iconv -f UTF-8 -t GBK | od -An -tx1 | tr -d ' \n')"
[ "$gbk_hex" = "$want_hex" ] || fail "GBK copy: $gbk_hex"

# Esc ends the program.
xdotool key Escape
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "Esc did not end the program"; fi
wait "$app" || fail "program exited with an error"
app=""
echo "program under Xvfb: window, menu, copy in both formats, Esc: ok"
