#!/usr/bin/env bash
# What a screen reader sees of the program: with a session bus and the accessibility bus up
# and accessibility switched on as a desktop does (org.a11y.Status IsEnabled), the program
# is started with nothing set for it, and its main window, the SELECT builder, "创建表",
# "自动刷新" and "JSP执行SQL语句 (PreparedStatement)" (with two variables added to its table)
# are read through AT-SPI (accessible_tree.py). Run it with under_xvfb.sh.
#   screen_reader_under_xvfb.sh <program>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/accessibility_bus.sh"
own_session_bus "$@"
source "$here/program.sh"

start_accessibility_bus
trap 'kill "$bus" 2>/dev/null || true; cleanup' EXIT

# Keys to the main window (no window manager gives it the focus back after a dialog).
keys_to_main() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.2
  xdotool key --delay 150 "$@"
}
read_tree() { /usr/bin/python3 "$here/accessible_tree.py" "$1" || fail "the accessible tree of $1"; }

start_program "$1"
read_tree main

# F10, Right to "SQL代码", Down opens it on "数据定义语言"; two more Downs reach "Select语句".
keys_to_main F10 Right Down Down Down Return
read_tree select
xdotool key Escape
sleep 0.5

# "数据定义语言", Right opens it on "创建数据库", Down reaches "创建表".
keys_to_main F10 Right Down Right Down Return
read_tree table
xdotool key Escape
sleep 0.5

# "JavaScript代码": Down opens it on "时间日期", four more reach "自动刷新网页".
keys_to_main F10 Right Right Down Down Down Down Down Return
read_tree refresh
xdotool key Escape
sleep 0.5

# "PHP/JSP代码": Down opens it on its first command, Up wraps to its last.
keys_to_main F10 Right Right Right Right Down Up Return
read_tree bound
xdotool key Escape
sleep 0.5

end_program
echo "screen reader's view under Xvfb: names, roles, list items, spin button, table cells: ok"
