#!/usr/bin/env bash
# The Wine prefix of one test run, for the VBScript tests: made before them, removed after.
#   wine_prefix.sh create|remove <folder>
# Made by a first start of Wine (a few seconds), then tried with a one-line script, since
# cscript says nothing about a script it cannot run.
set -euo pipefail

export WINEPREFIX="$2" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

case "$1" in
  create)
    if ! command -v wine > /dev/null || ! command -v wineserver > /dev/null; then
      echo "FAIL: wine is not installed (Debian package wine; scripts/dev.sh installs it)" >&2
      exit 1
    fi
    [ -d "$WINEPREFIX" ] && { wineserver -k 2> /dev/null || true; rm -rf "$WINEPREFIX"; }
    mkdir -p "$WINEPREFIX"
    start=$(date +%s%N)
    wine wineboot --init > "$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; exit 1; }
    probe="$(mktemp -d)"
    printf 'WScript.Echo "ready"\r\n' > "$probe/probe.vbs"
    # Under load cscript now and then ends at once, printing nothing: three tries.
    for try in 1 2 3; do
      said="$(cd "$probe" && wine cscript //nologo probe.vbs 2>> "$WINEPREFIX.log" | tr -d '\r')" || true
      [ "$said" = "ready" ] && break
    done
    rm -rf "$probe"
    if [ "$said" != "ready" ]; then
      echo "FAIL: Wine's cscript did not run a one-line script (it printed \"$said\")" >&2
      cat "$WINEPREFIX.log" >&2
      exit 1
    fi
    echo "Wine prefix made in $((($(date +%s%N) - start) / 1000000)) ms: $WINEPREFIX"
    ;;
  remove)
    [ -d "$WINEPREFIX" ] && { wineserver -k 2> /dev/null || true; }
    rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
    ;;
  *)
    echo "usage: $0 create|remove <folder>" >&2
    exit 2
    ;;
esac
