#!/usr/bin/env bash
# Starts the whole program under Xvfb once for each kind of skin file beside it (missing,
# empty, binary, huge, a good line followed by a broken one, not UTF-8, a folder, a pipe,
# an endless device) and checks
# that it starts, looks exactly as it does without a skin file, and ends with Esc. The
# shipped skin must look different, so that the comparison can tell.
#   bad_skin_under_xvfb.sh <program> <shipped skin file>
set -euo pipefail

program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shipped="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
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

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM

# Runs the program from its own folder with the given skin set-up; prints a digest of what
# its window shows once the copy button has the focus (no blinking caret in the picture).
look_of() {
  local name="$1" make="$2" dir="$work/$1/bin"
  mkdir -p "$dir"
  cp "$program" "$dir/quenlar"
  (cd "$dir" && eval "$make")
  "$dir/quenlar" > "$work/program.log" 2>&1 &
  app=$!
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quenlar$' 2>/dev/null | head -n1) || true
  [ -n "$window" ] || fail "$name: no window titled Quenlar"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key Tab
  sleep 0.5
  xwd -silent -id "$window" | md5sum | cut -d' ' -f1
  xdotool key Escape
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "$name: Esc did not end the program"
  wait "$app" || fail "$name: the program exited with an error"
  app=""
  if grep -qiE 'AddressSanitizer|runtime error|LeakSanitizer' "$work/program.log"; then
    fail "$name: a sanitizer report"
  fi
}

plain="$(look_of none ':')"
skinned="$(look_of shipped "cp '$shipped' corona.uskn")"
[ "$plain" != "$skinned" ] || fail "the shipped skin changes nothing that can be seen"

declare -A cases=(
  [empty]=': > corona.uskn'
  [binary]="printf '\\211PNG\\r\\n\\032\\n\\000\\000\\000\\rIHDR\\377\\376' > corona.uskn; head -c 4096 /dev/zero >> corona.uskn"
  [huge]="yes 'window = #123456' | head -c 50000000 > corona.uskn"
  [just-too-big]="printf 'window = #123456\\n# %262125s\\n' '' > corona.uskn"
  [comments-only]="printf '# corona\\n\\n# nothing else\\n' > corona.uskn"
  [not-utf8]="printf 'window = #123456\\n# \\377\\376\\n' > corona.uskn"
  [broken-line]="printf 'window = #123456\\nbase = #12345\\n' > corona.uskn"
  [unknown-role]="printf 'window = #123456\\nQMenuBar.colour = #654321\\n' > corona.uskn"
  [no-equals]="printf 'window = #123456\\nbase #ffffff\\n' > corona.uskn"
  [colour-name]="printf 'window = red\\n' > corona.uskn"
  [folder]='mkdir corona.uskn'
  [pipe]='mkfifo corona.uskn'
  [endless-device]='ln -s /dev/zero corona.uskn'
  [dangling-link]='ln -s /nonexistent/corona.uskn corona.uskn'
)
for name in "${!cases[@]}"; do
  got="$(look_of "$name" "${cases[$name]}")"
  [ "$got" = "$plain" ] || fail "$name: the window does not look as it does without a skin"
  echo "skin file $name: starts, looks as without a skin, ends with Esc"
done
echo "bad skin files: ok"
