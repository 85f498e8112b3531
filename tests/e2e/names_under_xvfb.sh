#!/usr/bin/env bash
# The names of a schema read, offered in the real window under Xvfb (no window manager): a
# SQLite file's schema read through 文件 > 读取数据库结构…, then in the SELECT builder a table
# chosen from the list and given an alias, and a column of it chosen after "alias."; the
# statement copied from the main window. Run it with under_xvfb.sh.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/program.sh"

export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
db="$work/names.db"
/usr/bin/python3 "$here/names_fixture.py" "$db" || fail "no SQLite file made"

start_program "$1"

# 文件 opens on 读取数据库结构…; the kind has the focus, the file is the next field.
xdotool key --delay 120 F10 Down Return
timeout 10 xdotool search --sync --onlyvisible --name '^读取数据库结构$' > /dev/null || fail "no connect dialog"
sleep 0.3
xdotool key Tab
xdotool type --delay 30 "$db"
xdotool key Return
timeout 10 xdotool search --sync --onlyvisible --name "^Quenlar - SQLite 文件 $db\$" > /dev/null \
  || fail "the main window does not name the file read"
sleep 0.3

xdotool key --delay 120 F10 Right Down Down Down Return
timeout 5 xdotool search --sync --onlyvisible --name '^查询语句$' > /dev/null || fail "no SELECT builder"
sleep 0.3
# 表名: "ord" lists order_lines, orders, archive_orders, recent_orders; the first is chosen.
# 表别名 "l", 添加 adds the table.
xdotool key --delay 120 Tab Tab Tab Tab Tab Tab o r d Down Return Tab l Tab space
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
echo "names under Xvfb: a SQLite file read, a table from the list with an alias, its column after the alias, the statement: ok"
