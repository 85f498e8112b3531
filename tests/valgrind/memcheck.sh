#!/usr/bin/env bash
# Runs the program's walkthrough (every menu command, each dialog ended with Esc, exit)
# under valgrind's memcheck, on the offscreen platform and on X11 under Xvfb. Any error
# or definite leak that the suppression file does not name fails.
#   memcheck.sh <walkthrough program> <suppression file>
set -euo pipefail

program="$1"
suppressions="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {
  local platform="$1"
  shift
  local rc=0
  "$@" valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --num-callers=40 --suppressions="$suppressions" --gen-suppressions=all \
    --log-file="$work/$platform.%p.log" "$program" > "$work/$platform.out" 2>&1 || rc=$?
  cat "$work/$platform.out" | grep -v XDG_RUNTIME_DIR || true
  grep -h "ERROR SUMMARY" "$work/$platform".*.log | sed "s/^/$platform: /"
  if [ "$rc" -ne 0 ]; then
    cat "$work/$platform".*.log >&2
    echo "FAIL: memcheck on $platform (exit $rc)" >&2
    exit 1
  fi
}

run offscreen env QT_QPA_PLATFORM=offscreen
run xcb "$here/../e2e/under_xvfb.sh"
echo "memcheck: no error of the program's own"
