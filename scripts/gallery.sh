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
trap 'rm -rf "$work"' EXIT

mkdir -p "$docs" "$work/shots"
"$here/tests/e2e/under_xvfb.sh" "$build/quenlar-gallery" "$work/shots"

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
