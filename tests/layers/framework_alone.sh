#!/usr/bin/env bash
# The framework library builds from its own folder alone: a copy of framework/ (without its
# toolkit side) and cmake/, nothing of the product's resources or generators, no Qt.
#   framework_alone.sh <source folder>
set -euo pipefail

source="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/tree"
cp -r "$source/cmake" "$work/tree/"
cp -r "$source/framework" "$work/tree/"
rm -rf "$work/tree/framework/qt"

cmake -S "$work/tree/framework" -B "$work/build" -G Ninja -DQUENLAR_WERROR=ON > "$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; fail "configure"; }
grep -qi 'qt6' "$work/build/CMakeCache.txt" && fail "the framework's build looked for Qt"
cmake --build "$work/build" > "$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "build"; }
[ -f "$work/build/libquenlar_fw.a" ] || fail "no libquenlar_fw.a"
echo "framework built alone: $(ar t "$work/build/libquenlar_fw.a" | tr '\n' ' ')"
