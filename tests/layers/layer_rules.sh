#!/usr/bin/env bash
# The layers' include rules (cmake/LayerRules.cmake) pass on the sources as they are, and
# each include that reaches past its layer, a source in the data folder res/, or an include
# loop fails them with the files named.
#   layer_rules.sh <source folder>
set -euo pipefail

source="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the folders the rules read, for one case.
fresh() {
  rm -rf "$work/tree"
  mkdir "$work/tree"
  for dir in cmake framework sql serverpages webeffects app res; do
    cp -r "$source/$dir" "$work/tree/"
  done
}
check() { cmake -DROOT="$work/tree" -P "$work/tree/cmake/LayerRules.cmake" > "$work/out.log" 2>&1; }

fresh
check || { cat "$work/out.log" >&2; fail "the sources as they are"; }

# file in the copy | line appended to it
cases=(
  'framework/Template.h|#include "framework/qt/ControlBase.h"'
  'framework/Dialog.cpp|#include "sql/SqlIds.h"'
  'framework/qt/EditControls.cpp|#include "app/ShellIds.h"'
  'sql/SqlTemplates.cpp|#include "app/ShellIds.h"'
  'sql/SelectDlg.h|#include "serverpages/ServerPageIds.h"'
  'sql/SqlTemplates.cpp|#include "framework/qt/ControlBase.h"'
  'serverpages/ServerPageTemplates.cpp|#include "webeffects/WebEffectIds.h"'
  'webeffects/WebEffectTemplates.cpp|#include "sql/SqlIds.h"'
  'app/Commands.cpp|#include "framework/qt/ControlBase.h"'
  'res/Stray.cpp|int stray;'
)
for entry in "${cases[@]}"; do
  file="${entry%%|*}"
  line="${entry#*|}"
  fresh
  echo "$line" >> "$work/tree/$file"
  if check; then
    fail "$file with $line passed the rules"
  fi
  grep -qF "  $file " "$work/out.log" || { cat "$work/out.log" >&2; fail "$file not named"; }
  echo "refused: $file with $line"
done

# Files planted in the copy, each including a header, that go round a loop allowed by the
# layers: X.h and X.cpp are one file, so a header and a source can close one.
# file>the header it includes, ...
loops=(
  'framework/qt/LoopA.h>framework/qt/LoopB.h framework/qt/LoopB.cpp>framework/qt/LoopA.h'
  'sql/RingA.cpp>sql/RingB.h sql/RingB.h>sql/RingC.h sql/RingC.cpp>sql/RingA.h'
)
for loop in "${loops[@]}"; do
  fresh
  for entry in $loop; do
    echo "#include \"${entry#*>}\"" >> "$work/tree/${entry%%>*}"
  done
  if check; then
    fail "the loop $loop passed the rules"
  fi
  grep -qF "an include loop" "$work/out.log" || { cat "$work/out.log" >&2; fail "$loop not refused as a loop"; }
  for entry in $loop; do
    grep -qF "    ${entry%%>*} includes \"${entry#*>}\"" "$work/out.log" ||
      { cat "$work/out.log" >&2; fail "${entry%%>*} not named in the loop"; }
  done
  echo "refused: the loop $loop"
done
