#!/usr/bin/env bash
# Remakes the README's gallery in docs/: the main window with a generated SELECT statement,
# the real window on Xvfb photographed with ImageMagick's import, and three page snippets as
# headless Chromium renders them. `scripts/dev.sh gallery` installs what is missing, builds
# and runs this; by hand: scripts/gallery.sh BUILD_DIR (holding quenlar-gallery).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
docs="$here/docs"
work="$(mktemp -d)"
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display, chosen by the server itself.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

mkdir -p "$docs" "$work/shots"
QT_QPA_PLATFORM=xcb "$build/quenlar-gallery" "$work/shots"

# Palette PNGs without metadata keep the pictures small.
shrink() { convert "$1" -strip -colors 128 "PNG8:$2"; }

shrink "$work/shots/main-window.png" "$docs/main-window.png"

sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
for entry in six-style-time:640x175 chinese-date:300x44 full-screen:160x44; do
  name="${entry%%:*}"
  size="${entry#*:}"
  {
    printf '<html><head><meta charset="utf-8"><style>body{margin:12px;background:#fff}</style></head><body>\n'
    cat "$work/shots/$name.txt"
    printf '\n</body></html>\n'
  } > "$work/$name.html"
  HOME="$work/home" chromium "${sandbox[@]}" --headless --disable-gpu --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile-$name" --hide-scrollbars --window-size="${size/x/,}" \
    --virtual-time-budget=2000 --screenshot="$work/$name.png" "file://$work/$name.html" \
    > "$work/chromium-$name.log" 2>&1 || { cat "$work/chromium-$name.log" >&2; exit 1; }
  shrink "$work/$name.png" "$docs/snippet-$name.png"
done
ls -l "$docs"/*.png
