#!/usr/bin/env bash
# The names of a schema read, offered in the real window under Xvfb (no window manager): in
# the SELECT builder a table chosen from the list and given an alias, then a column of it
# chosen after "alias."; the statement copied from the main window. Run it with
# under_xvfb.sh on the program that has a schema read (e2e/NamesProgram.cpp).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/program.sh"

start_program "$1"

xdotool key --delay 120 F10 Right Down Down Down Return
timeout 5 xdotool search --sync --onlyvisible --name '^查询语句$' > /dev/null || fail "no SELECT builder"
sleep 0.3
# 表名: "ord" lists archive.orders, order_lines, orders, recent_orders; the second is chosen.
# 表别名 "l", 添加 adds the table.
xdotool key --delay 120 Tab Tab Tab Tab Tab Tab o r d Down Down Return Tab l Tab space
sleep 0.3
# Back to 列名: "l." lists order_lines' columns; the second is chosen, 添加 adds it.
xdotool key --delay 120 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab l period Down Down Return
xdotool key --delay 120 Tab Tab Tab space
sleep 0.3
# Enter in 列名 with no list open presses OK; Tab, Space copy the output.
xdotool key --delay 120 shift+Tab shift+Tab shift+Tab Return
sleep 0.5
xdotool key --delay 120 Tab space
sleep 0.5

expected=$'SELECT \r\nl.amount\r\n FROM order_lines AS l\r\n'
got="$(timeout 5 xclip -o -selection clipboard; echo x)" || fail "nothing on the clipboard"
got="${got%x}"
[ "$got" = "$expected" ] || fail "clipboard text: $(printf '%q' "$got")"

end_program
echo "names under Xvfb: a table from the list with an alias, its column after the alias, the statement: ok"
