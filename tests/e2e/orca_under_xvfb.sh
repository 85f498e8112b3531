#!/usr/bin/env bash
# What Orca speaks of the program: a session as a desktop has one (session and accessibility
# buses, accessibility switched on, openbox), Speech Dispatcher with espeak-ng talking to no
# sound device, and Orca itself with its debug log; the program, started with nothing set
# for it, is driven by keys and Orca's words are judged (orca_speech.py). Home and settings
# are the work folder's; QUENLAR_ORCA_LOG names a file to keep Orca's log in. Run it with
# under_xvfb.sh.
#   orca_under_xvfb.sh <program> [arguments...]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/accessibility_bus.sh"
own_session_bus "$@"
source "$here/program.sh"

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME/orca" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Sound goes to libao's null driver.
echo "default_driver=null" > "$HOME/.libao"
cat > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
SymbolsPreproc "char"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
EOF
# No key names spoken ("tab", "i"); key echo itself stays on, as Orca echoes the text
# inserted into a password field only with it.
cat > "$XDG_DATA_HOME/orca/user-settings.conf" <<'EOF'
{"general": {"enableKeyEcho": true, "enableAlphabeticKeys": false, "enableNumericKeys": false,
             "enablePunctuationKeys": false, "enableSpace": false, "enableModifierKeys": false,
             "enableFunctionKeys": false, "enableActionKeys": false, "enableNavigationKeys": false,
             "enableEchoByCharacter": false, "enableEchoByWord": false},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}},
 "pronunciations": {}, "keybindings": {}}
EOF

pids=()
stop_all() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  cleanup
}
trap stop_all EXIT

start_accessibility_bus
pids+=("$bus")

openbox > "$work/openbox.log" 2>&1 &
pids+=($!)

speech-dispatcher -s -t 0 > "$work/speechd.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] || fail "Speech Dispatcher did not start"

# The installed Orca, its debug log written line by line, and not refusing to start for an
# Orca of this user elsewhere (it looks for one by process name).
sed -e "s/open(args.debug_file, 'w')/open(args.debug_file, 'w', buffering=1)/" \
    -e "s/^    if otherOrcas():$/    if False:/" /usr/bin/orca > "$work/orca"
grep -q "open(args.debug_file, 'w', buffering=1)" "$work/orca" || fail "no debug file opened in /usr/bin/orca"
grep -q "^    if False:$" "$work/orca" || fail "no check for other Orcas in /usr/bin/orca"
/usr/bin/python3 "$work/orca" --debug-file="$work/orca.log" > "$work/orca.out" 2>&1 &
pids+=($!)
for _ in $(seq 300); do
  grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log" 2>/dev/null && break
  kill -0 "${pids[-1]}" 2>/dev/null || break
  sleep 0.1
done
grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log" 2>/dev/null \
  || { tail -n 20 "$work/orca.out" >&2; fail "Orca did not start"; }

status=0
/usr/bin/python3 "$here/orca_speech.py" "$work/orca.log" "$work/program.log" "$@" || status=$?
[ -z "${QUENLAR_ORCA_LOG:-}" ] || cp "$work/orca.log" "$QUENLAR_ORCA_LOG"
[ "$status" -eq 0 ] || exit 1
echo "Orca's speech of the program: ok"
