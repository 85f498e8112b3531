#!/usr/bin/env bash
# One 10 MB line: pasted into the name field of 创建数据库 and through OK into the output box;
# there a key typed at its end, a selection across the box's pieces and all of it copied,
# then the copy button; each read back byte for byte by xclip, in UTF-8 and in GBK, with the
# window answering pings all along. Run it with under_xvfb.sh.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/program.sh"

# Reads the clipboard in `target` into the file $2.
read_clipboard() { timeout 20 xclip -o -selection clipboard -t "$1" > "$2" || fail "xclip -o -t $1 failed"; }
same() { cmp -s "$1" "$2" || fail "$3: $(stat -c %s "$1") bytes read, $(stat -c %s "$2") expected"; }

# 524288 times 20 bytes, no line break.
/usr/bin/python3 -c 'import sys; sys.stdout.buffer.write("客户数据_custo, ".encode() * 524288)' > "$work/name"
{ printf 'CREATE DATABASE '; cat "$work/name"; printf ';'; } > "$work/statement"
{ cat "$work/statement"; printf 'x'; } > "$work/typed"
iconv -f UTF-8 -t GBK "$work/statement" > "$work/statement.gbk"
# Four characters around the end of the box's first piece (1024 characters).
/usr/bin/python3 -c 'import sys; t = open(sys.argv[1], encoding="utf-8").read(); sys.stdout.buffer.write(t[1022:1026].encode())' \
  "$work/statement" > "$work/across"

start_program "$1"

xclip -selection clipboard -i < "$work/name"
xdotool key --delay 150 F10 Right Down Right Return
timeout 5 xdotool search --sync --onlyvisible --name '^创建数据库$' > /dev/null || fail "no 创建数据库 dialog"
sleep 0.3
xdotool key ctrl+v
sleep 3
xdotool key Return
sleep 3
kill -0 "$app" 2>/dev/null || fail "the program ended after OK"

# The box has the focus: a key at the end, a selection across the first piece's end, all.
ping_window "$window" 12
xdotool key ctrl+End
xdotool type --delay 50 'x'
xdotool key ctrl+Home End Left Left shift+Right shift+Right shift+Right shift+Right ctrl+c
sleep 0.5
read_clipboard UTF8_STRING "$work/got-across"
same "$work/got-across" "$work/across" "the selection across the first piece's end"
xdotool key ctrl+a ctrl+c
sleep 1
read_clipboard UTF8_STRING "$work/got-typed"
same "$work/got-typed" "$work/typed" "the box copied whole after the key"
# The copy button: the statement as composed, in both formats.
xdotool key Tab space
sleep 1
read_clipboard UTF8_STRING "$work/got-utf8"
same "$work/got-utf8" "$work/statement" "the copy in UTF-8"
read_clipboard 'text/plain;charset=GBK' "$work/got-gbk"
same "$work/got-gbk" "$work/statement.gbk" "the copy in GBK"
check_pings "the output box with one 10 MB line"

end_program
echo "one 10 MB line through OK, a key, a selection and the copy, read back in UTF-8 and GBK: ok"
