# Sourced by the scripts that drive the real program on an X server (run them with
# under_xvfb.sh): a work folder, failing with the program's output, starting the program
# until its window shows, ending it with Alt+F4 (Esc in the main window ends nothing), and
# pinging its window as a window manager does.

e2e="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" | tail -n 40 >&2
  exit 1
}

# Starts the program given (with its arguments), its output in program.log, and waits for
# its window titled Quenlar, which gets the focus; sets app and window.
start_program() {
  "$@" > "$work/program.log" 2>&1 &
  app=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quenlar$' 2>/dev/null | head -n1) || true
  [ -n "$window" ] || fail "no window titled Quenlar"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.3
}

# Ends the program from its main window, focused: Esc first, which must leave it running,
# then Alt+F4, which ends it with no error and no sanitizer report.
end_program() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.2
  xdotool key Escape
  sleep 0.5
  kill -0 "$app" 2>/dev/null || fail "Esc in the main window ended the program"
  xdotool key alt+F4
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then fail "Alt+F4 did not end the program"; fi
  wait "$app" || fail "the program exited with an error"
  app=""
  if grep -qiE 'AddressSanitizer|runtime error|LeakSanitizer' "$work/program.log"; then
    fail "a sanitizer report"
  fi
}

# Pings `window` for `seconds` in the background; check_pings reads the longest answer.
ping_window() { /usr/bin/python3 "$e2e/ping_window.py" "$1" "$2" > "$work/pings.log" & pinger=$!; }
check_pings() {
  wait "$pinger"
  local longest
  longest="$(awk '/^longest/ { print $2 }' "$work/pings.log")"
  [ -n "$longest" ] || fail "no ping figures"
  echo "$1: longest answer to a ping $longest ms"
  [ "$longest" -le 500 ] || fail "$1: a ping waited $longest ms"
}
