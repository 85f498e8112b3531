#!/usr/bin/env bash
# Installs the build into a temporary prefix as a user would (cmake --install), checks every
# installed file and its desktop metadata with the desktop's own validators, then starts the
# installed program under Xvfb until its window appears and ends it with Esc.
#   installed_program.sh <build dir> <source dir> <project version>
set -euo pipefail

build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
version="$3"
work="$(mktemp -d)"
prefix="$work/prefix"
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install"; }
cd "$prefix"

# Exactly these files, nothing of the build or the tests.
expected_files='bin/quenlar
share/applications/org.quenlar.Quenlar.desktop
share/icons/hicolor/16x16/apps/org.quenlar.Quenlar.png
share/icons/hicolor/32x32/apps/org.quenlar.Quenlar.png
share/icons/hicolor/scalable/apps/org.quenlar.Quenlar.svg
share/metainfo/org.quenlar.Quenlar.metainfo.xml
share/quenlar/corona.uskn'
files="$(find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)"
[ "$files" = "$expected_files" ] || fail "installed files:"$'\n'"$files"

[ -x bin/quenlar ] || fail "bin/quenlar is not executable"
cmp -s "$source/res/corona.uskn" share/quenlar/corona.uskn || fail "skin file differs from res/corona.uskn"

# Each icon is a picture of its theme folder's size.
while IFS='|' read -r path kind; do
  got="$(file -b "$path")"
  case "$got" in "$kind"*) ;; *) fail "$path: $got" ;; esac
done <<'EOF'
share/icons/hicolor/16x16/apps/org.quenlar.Quenlar.png|PNG image data, 16 x 16,
share/icons/hicolor/32x32/apps/org.quenlar.Quenlar.png|PNG image data, 32 x 32,
share/icons/hicolor/scalable/apps/org.quenlar.Quenlar.svg|SVG Scalable Vector Graphics image
EOF

desktop=share/applications/org.quenlar.Quenlar.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
for line in 'Type=Application' 'Name=Quenlar' 'Exec=quenlar' 'Icon=org.quenlar.Quenlar' \
            'Terminal=false' 'Categories=Development;' 'StartupWMClass=quenlar'; do
  grep -qxF "$line" "$desktop" || fail "$desktop has no line '$line'"
done
grep -qP '^Comment=.*\p{Han}' "$desktop" || fail "$desktop has no Chinese comment"

# validate-tree also checks that the metadata's launchable desktop entry is installed.
metainfo=share/metainfo/org.quenlar.Quenlar.metainfo.xml
appstreamcli validate-tree --no-net "$prefix" > "$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "appstreamcli validate-tree"; }
grep -qF '<id>org.quenlar.Quenlar</id>' "$metainfo" || fail "metainfo id"
grep -qF '<launchable type="desktop-id">org.quenlar.Quenlar.desktop</launchable>' "$metainfo" || fail "metainfo launchable"
grep -qF "<release version=\"$version\" " "$metainfo" || fail "metainfo has no release entry for version $version"

# The installed program, started from its prefix, opens its window.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM

"$prefix/bin/quenlar" > "$work/program.log" 2>&1 &
app=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quenlar$' 2>/dev/null | head -n1) || true
[ -n "$window" ] || { cat "$work/program.log" >&2; fail "no window titled Quenlar"; }
# The desktop entry's StartupWMClass names this window's class.
classed="$(xdotool search --classname '^quenlar$' 2>/dev/null)" || true
grep -qx "$window" <<< "$classed" || fail "window class is not quenlar"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.3

xdotool key Escape
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "Esc did not end the installed program"; fi
wait "$app" || fail "installed program exited with an error"
app=""
echo "installed program: files, desktop entry, icons, metadata, window: ok"
