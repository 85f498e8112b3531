#!/usr/bin/env bash
# Connects the program to the tests' MariaDB server with a password typed into
# "读取数据库结构…", as a user would, then looks for the password where it must never be: the
# configuration and cache folders (which the connection's recent entry and schema go to), the
# program's output, and every text of the accessible tree, read with the dialog filled and
# again once connected. Run by with_mariadb under under_xvfb.sh.
#   connect_under_xvfb.sh <program>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/accessibility_bus.sh"
own_session_bus "$@"
source "$here/program.sh"

: "${QUENLAR_DB_PASSWORD:?run by with_mariadb}"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"

start_accessibility_bus
trap 'kill "$bus" 2>/dev/null || true; cleanup' EXIT

read_texts() { /usr/bin/python3 "$here/accessible_text.py" > "$work/tree-$1.txt" || fail "the accessible tree ($1)"; }

start_program "$1"
# 文件 opens on its first command, 读取数据库结构….
xdotool key --delay 150 F10 Down Return
timeout 10 xdotool search --sync --onlyvisible --name '^读取数据库结构$' > /dev/null || fail "no connect dialog"
sleep 0.3
# The kind has the focus; Down picks MariaDB/MySQL, whose fields follow in the Tab order.
xdotool key --delay 150 Down Tab
xdotool type --delay 30 "$QUENLAR_DB_HOST"
xdotool key Tab
xdotool type --delay 30 "$QUENLAR_DB_PORT"
xdotool key Tab
xdotool type --delay 30 "$QUENLAR_DB_USER"
xdotool key Tab
xdotool type --delay 30 "$QUENLAR_DB_PASSWORD"
xdotool key Tab
xdotool type --delay 30 "$QUENLAR_DB_DATABASE"
sleep 0.3
read_texts dialog
grep -qF "$QUENLAR_DB_USER" "$work/tree-dialog.txt" || fail "the filled dialog was not read"
xdotool key Return
timeout 20 xdotool search --sync --onlyvisible --name '^Quenlar - MariaDB/MySQL' > /dev/null \
  || fail "the main window does not name the connected database"
read_texts connected
grep -qF "已连接数据库：MariaDB/MySQL 数据库 $QUENLAR_DB_DATABASE" "$work/tree-connected.txt" \
  || fail "the connected database is not in the accessible tree"
window=$(xdotool search --onlyvisible --name '^Quenlar - MariaDB/MySQL' | head -n1)
end_program

grep -rqF "$QUENLAR_DB_HOST" "$XDG_CONFIG_HOME" || fail "no recent connection in the configuration folder"
for place in "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$work/program.log" "$work/tree-dialog.txt" "$work/tree-connected.txt"; do
  if grep -rqaF "$QUENLAR_DB_PASSWORD" "$place"; then fail "the password is in $place"; fi
done
echo "connected with a password; not in the configuration, the cache, the output or the accessible tree: ok"
