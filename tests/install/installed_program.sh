#!/usr/bin/env bash
# Installs the build into a temporary prefix as a user would (cmake --install), checks every
# installed file and its desktop metadata with the desktop's own validators, then starts the
# installed program until its window appears and ends it with Alt+F4. Run it with
# under_xvfb.sh.
#   installed_program.sh <build dir> <source dir> <project version>
set -euo pipefail

build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
version="$3"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/program.sh"
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install"; }
cd "$prefix"

# Exactly these files, nothing of the build or the tests.
expected_files='bin/quenlar
share/applications/org.quenlar.Quenlar.desktop
share/doc/quenlar/copyright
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
grep -qF '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo project_license"

# The installed program, started from its prefix, opens its window.
start_program "$prefix/bin/quenlar"
# The desktop entry's StartupWMClass names this window's class.
classed="$(xdotool search --classname '^quenlar$' 2>/dev/null)" || true
grep -qx "$window" <<< "$classed" || fail "window class is not quenlar"
end_program
echo "installed program: files, desktop entry, icons, metadata, window: ok"
