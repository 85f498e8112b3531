#!/usr/bin/env bash
# Makes the Debian package with CPack into a temporary folder and inspects it: control fields,
# dependencies found from the linked libraries, the file list with owners and modes, a
# stripped program without a search path of its own. Installs nothing on the system.
#   debian_package.sh <build dir> <project version>
set -euo pipefail

build="$(cd "$1" && pwd)"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack"; }
arch="$(dpkg --print-architecture)"
deb="$work/out/quenlar_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $deb; made: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quenlar ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = devel ] || fail "Section: $(field Section)"
[ "$(field Recommends)" = "fonts-arphic-uming, libqt6sql6-mysql, libqt6sql6-psql" ] ||
  fail "Recommends: $(field Recommends)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ "$(field Description | head -n1)" = "code snippet generator for web and database developers" ] ||
  fail "Description: $(field Description | head -n1)"
# Debian's limit for description lines.
field Description | awk 'length > 80 { bad = 1 } END { exit bad }' || fail "description line over 80 columns"

# Depends lists the runtime libraries behind what the program links, each with a version.
depends="$(field Depends)"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends," =~ ,\ "$lib"\ \(\>=\ [^\)]+\), ]] || fail "Depends lacks '$lib (>= ...)': $depends"
done
# The SQL driver a schema is read with by default: a plugin, which no library scan finds.
[[ ", $depends," == *", libqt6sql6-sqlite,"* ]] || fail "Depends lacks libqt6sql6-sqlite: $depends"
[[ "$depends" != *-dev* && "$depends" != *gtest* ]] || fail "Depends names a build-time package: $depends"

# The files, their owners and modes.
expected='-rwxr-xr-x root/root ./usr/bin/quenlar
-rw-r--r-- root/root ./usr/share/applications/org.quenlar.Quenlar.desktop
-rw-r--r-- root/root ./usr/share/doc/quenlar/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/org.quenlar.Quenlar.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/org.quenlar.Quenlar.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/org.quenlar.Quenlar.svg
-rw-r--r-- root/root ./usr/share/metainfo/org.quenlar.Quenlar.metainfo.xml
-rw-r--r-- root/root ./usr/share/quenlar/corona.uskn'
files="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | LC_ALL=C sort -k3)"
[ "$files" = "$expected" ] || fail "package files:"$'\n'"$files"
dirs="$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root") { print }')"
[ -z "$dirs" ] || fail "folders not root-owned 0755:"$'\n'"$dirs"

dpkg-deb -x "$deb" "$work/root"
program="$work/root/usr/bin/quenlar"
[[ "$(file -b "$program")" == *", stripped"* ]] || fail "program not stripped: $(file -b "$program")"
dynamic="$(readelf -d "$program")"
! grep -qE '\((RPATH|RUNPATH)\)' <<< "$dynamic" || fail "program carries a library search path"
# The licence in Debian's machine-readable copyright format, one MIT (Expat) stanza.
copyright="$work/root/usr/share/doc/quenlar/copyright"
[ "$(head -n1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright: no Format line"
grep -qxF 'Files: *' "$copyright" && grep -qxF 'License: Expat' "$copyright" || fail "copyright: no Files/License stanza"
grep -qF 'Permission is hereby granted, free of charge' "$copyright" || fail "copyright: no licence text"
echo "debian package: control fields, Depends from linked libraries, files, stripped program, copyright: ok"
