#!/usr/bin/env bash
# The framework library builds from its own folder alone: a copy of framework/ (without its
# toolkit side) and cmake/, nothing of the product's resources or generators, no Qt. Then the
# toolkit side too, from a copy of framework/ with framework/qt/ and a small program of its
# own (tests/layers/toolkit: a template and toolkit settings that are not the product's),
# which opens its dialog on the offscreen platform and closes it.
#   framework_alone.sh <source folder>
set -euo pipefail

source="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
build() { cmake --build "$1" --parallel 4 > "$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "build of $1"; }; }

mkdir "$work/tree"
cp -r "$source/cmake" "$work/tree/"
cp -r "$source/framework" "$work/tree/"
rm -rf "$work/tree/framework/qt"

cmake -S "$work/tree/framework" -B "$work/build" -G Ninja -DQUENLAR_WERROR=ON > "$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; fail "configure"; }
grep -qi 'qt6' "$work/build/CMakeCache.txt" && fail "the framework's build looked for Qt"
build "$work/build"
[ -f "$work/build/libquenlar_fw.a" ] || fail "no libquenlar_fw.a"
echo "framework built alone: $(ar t "$work/build/libquenlar_fw.a" | tr '\n' ' ')"

mkdir "$work/kit"
cp -r "$source/cmake" "$source/framework" "$work/kit/"
cp -r "$source/tests/layers/toolkit" "$work/kit/"
# The product's face, icon files and application id are the program's to hand over.
if grep -rlE '宋体|quenlar-(16|32)\.png|org\.quenlar' "$work/kit/framework"; then
  fail "the framework names the product's face, icons or id"
fi
cmake -S "$work/kit/toolkit" -B "$work/kit-build" -G Ninja -DQUENLAR_WERROR=ON > "$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; fail "configure of the toolkit"; }
build "$work/kit-build"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false' "$work/kit-build/toolkit_alone" "$work" ||
  fail "the toolkit's own program"
