#!/usr/bin/env bash
# The layers' include rules (cmake/LayerRules.cmake) pass on the sources as they are, and
# each include that reaches past its layer, or a source in the data folder res/, fails them
# with the file named.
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
  'framework/Template.h|#include "framework/qt/Controls.h"'
  'framework/Dialog.cpp|#include "sql/SqlIds.h"'
  'framework/qt/Controls.cpp|#include "app/ShellIds.h"'
  'sql/SqlTemplates.cpp|#include "app/ShellIds.h"'
  'sql/SelectDlg.h|#include "serverpages/ServerPageIds.h"'
  'sql/SqlTemplates.cpp|#include "framework/qt/Controls.h"'
  'serverpages/ServerPageTemplates.cpp|#include "webeffects/WebEffectIds.h"'
  'webeffects/WebEffectTemplates.cpp|#include "sql/SqlIds.h"'
  'app/Commands.cpp|#include "framework/qt/Controls.h"'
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
