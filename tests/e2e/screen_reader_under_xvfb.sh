#!/usr/bin/env bash
# What a screen reader sees of the program: with a session bus and the accessibility bus up
# and accessibility switched on as a desktop does (org.a11y.Status IsEnabled), the program
# is started with nothing set for it, and its main window, the SELECT builder, "创建表" and
# "自动刷新" are read through AT-SPI (accessible_tree.py). Run it with under_xvfb.sh.
#   screen_reader_under_xvfb.sh <program>
set -euo pipefail

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${QUENLAR_OWN_SESSION_BUS:-}" ]; then
  export QUENLAR_OWN_SESSION_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/program.sh"
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY

/usr/libexec/at-spi-bus-launcher --launch-immediately > "$work/bus.log" 2>&1 &
bus=$!
trap 'kill "$bus" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.a11y.Bus 2>/dev/null | grep -q true && break
  sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true > /dev/null || fail "accessibility not switched on"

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

end_program
echo "screen reader's view under Xvfb: names, roles, list items, spin button: ok"
