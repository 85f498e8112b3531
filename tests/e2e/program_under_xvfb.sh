#!/usr/bin/env bash
# Starts the real program under Xvfb as a user would: finds its window, picks a command
# from the menu with the keyboard, copies the output and reads the X clipboard back in both
# formats, then ends the program (Esc ends nothing, Alt+F4 ends it). Run it with under_xvfb.sh.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/program.sh"

start_program "$1"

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

# A dialog closed gives the keyboard back to the main window, with no window manager to do
# it: F1 there opens the About box.
xdotool key --delay 150 F10 Right Down Right Return
timeout 5 xdotool search --sync --onlyvisible --name '^创建数据库$' > /dev/null || fail "no 创建数据库 dialog"
xdotool key Escape
sleep 0.5
xdotool key F1
timeout 5 xdotool search --sync --onlyvisible --name '^关于 Quenlar$' > /dev/null || fail "F1 after a dialog: no About box"
xdotool key Escape
sleep 0.5

end_program
echo "program under Xvfb: window, menu, copy in both formats, the keyboard back after a dialog, Esc kept it, Alt+F4: ok"
