#!/usr/bin/env bash
# Starts the whole program under Xvfb once for each kind of skin file beside it (missing,
# empty, binary, huge, a good line followed by a broken one, not UTF-8, a folder, a pipe,
# an endless device) and checks
# that it starts, looks exactly as it does without a skin file, and ends with Alt+F4 (Esc first, which ends nothing). The
# shipped skin must look different, so that the comparison can tell. Run it with
# under_xvfb.sh.
#   bad_skin_under_xvfb.sh <program> <shipped skin file>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/program.sh"

program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shipped="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"

# Runs the program from its own folder with the given skin set-up; prints a digest of what
# its window shows once the copy button has the focus (no blinking caret in the picture).
look_of() {
  local name="$1" make="$2" dir="$work/$1/bin"
  mkdir -p "$dir"
  cp "$program" "$dir/quenlar"
  (cd "$dir" && eval "$make")
  start_program "$dir/quenlar"
  xdotool key Tab
  sleep 0.5
  xwd -silent -id "$window" | md5sum | cut -d' ' -f1
  end_program
}

plain="$(look_of none ':')" || fail "without a skin file"
skinned="$(look_of shipped "cp '$shipped' corona.uskn")" || fail "with the shipped skin file"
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
  got="$(look_of "$name" "${cases[$name]}")" || fail "skin file $name"
  [ "$got" = "$plain" ] || fail "$name: the window does not look as it does without a skin"
  echo "skin file $name: starts, looks as without a skin, Esc ends nothing, Alt+F4 ends it"
done
echo "bad skin files: ok"
