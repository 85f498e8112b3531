#!/usr/bin/env bash
# Performance figures, each as ours over a floor measured in the same run (Debian 12):
#   scripts/bench.sh          start-up and memory (under Xvfb), cost per entry, composing and
#                             showing, copying, nesting, a large field (Qt's offscreen platform),
#                             opening dialogs and the instructions of every opening, the
#                             clipboard: a paste from a silent owner, a 10 MB copy, one 10 MB
#                             line in the output box (under Xvfb); reading a database schema
#                             of 5,000 tables (SQLite, MariaDB, PostgreSQL); about 22 minutes
#   scripts/bench.sh startup  only start-up and memory
# QUENLAR_BENCH_LARGE (default 100000) sets the large number of entries, QUENLAR_BENCH_RUNS
# (default 60) how often each program is started. Run it on an otherwise idle machine.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUENLAR_BENCH_BUILD:-$here/build}"  # where to build; the default is the usual build folder

packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev fonts-arphic-uming xvfb dbus valgrind xclip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The program's own build and flags; the floor program is built with them too.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENLAR_BENCH=ON > /dev/null
cmake --build "$build" -j 4 --target quenlar startup_bench dialog_bench

work="$(mktemp -d)"
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Starts Xvfb, its display number written to the file $1; `xvfb` is its process. -noreset: the
# server does not start over each time its only client leaves.
start_xvfb() {
  exec 3> "$1"
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset > "$1.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$1" ] && break; sleep 0.1; done
}

# Builds the bench $1 and runs it from the bench folder under an Xvfb of its own, with a
# session bus.
bench_under_xvfb() {
  cmake --build "$build" -j 4 --target "$1" > /dev/null
  start_xvfb "$work/display-$1"
  (
    export DISPLAY=":$(head -n1 "$work/display-$1")"
    unset QT_QPA_PLATFORM
    bus=()
    command -v dbus-run-session > /dev/null && bus=(dbus-run-session --)
    cd "$build/bench" && "${bus[@]}" "./$1" 2> >(grep -v "fd limit" >&2)
  )
  kill "$xvfb" 2>/dev/null || true
  xvfb=""
}

echo "== Start-up and memory: process start to the first painted frame, under Xvfb"
start_xvfb "$work/display"
(
  export DISPLAY=":$(head -n1 "$work/display")"
  unset QT_QPA_PLATFORM
  # The same program without its skin file beside it, for what the skin costs.
  mkdir "$work/noskin"
  cp "$build/quenlar" "$work/noskin/quenlar"
  # A session bus, as a desktop has: without one each start would first try to launch one.
  bus=()
  command -v dbus-run-session > /dev/null && bus=(dbus-run-session --)
  "${bus[@]}" "$build/bench/startup_bench" --runs "${QUENLAR_BENCH_RUNS:-60}" \
    floor="$build/bench/quenlar_floor" quenlar="$build/quenlar" "quenlar-no-skin=$work/noskin/quenlar" \
    2> >(grep -v "fd limit" >&2)
)
kill "$xvfb" 2>/dev/null || true
xvfb=""

[ "${1:-}" = "startup" ] && exit 0

echo
echo "== Dialogs, on Qt's offscreen platform"
(cd "$build/bench" && QT_QPA_PLATFORM=offscreen ./dialog_bench)
echo
echo "== Nesting without the skin"
(cd "$build/bench" && QT_QPA_PLATFORM=offscreen QUENLAR_BENCH_NO_SKIN=1 ./dialog_bench \
  --benchmark_filter=nesting 2> /dev/null | sed -n '/^(without/,$p')
echo
echo "== A 10 MB text in a single-line edit, on Qt's offscreen platform"
cmake --build "$build" -j 4 --target field_bench > /dev/null
(cd "$build/bench" && QT_QPA_PLATFORM=offscreen ./field_bench 2> /dev/null)
echo
echo "== Opening dialogs: the menu command to the dialog's first painted frame, under Xvfb"
# Under X, as a user opens them: the window's activation, the blocked window's focus loss and
# repaint, and the shared-memory pixel buffers are the X platform's (offscreen has none of that).
cmake --build "$build" -j 4 --target open_bench > /dev/null
start_xvfb "$work/display-open"
(
  export DISPLAY=":$(head -n1 "$work/display-open")"
  unset QT_QPA_PLATFORM
  bus=()
  command -v dbus-run-session > /dev/null && bus=(dbus-run-session --)
  cd "$build/bench" && "${bus[@]}" ./open_bench 2> >(grep -v "fd limit" >&2)
  echo
  echo "== The instructions of an opening, ours and the floor's (callgrind), every dialog"
  "${bus[@]}" ./open_bench --instructions 2> >(grep -v "fd limit" >&2)
)
kill "$xvfb" 2>/dev/null || true
xvfb=""
echo
echo "== The clipboard: a paste from an owner that never answers, a 10 MB copy, under Xvfb"
# The X selection protocol is the X platform's (offscreen has a clipboard of its own only).
bench_under_xvfb clipboard_bench
echo
echo "== One 10 MB line in the output box: shown, keys, copy, pings, OK; under Xvfb"
bench_under_xvfb line_bench
echo
echo "== A database schema of 5,000 tables of 40 columns: the session's read against a bare client's"
# SQLite on a file, MariaDB and PostgreSQL on servers of the bench's own (the tests' engines);
# QUENLAR_BENCH_SCHEMA_RUNS (default 5) reads of each.
for p in mariadb-server postgresql libqt6sql6-sqlite libqt6sql6-mysql libqt6sql6-psql libmariadb-dev libpq-dev libsqlite3-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || { echo "(needs the Debian package $p)"; exit 1; }
done
cmake --build "$build" -j 4 --target schema_bench > /dev/null
(cd "$build/bench" && ./schema_bench)
echo "(cores: $(nproc))"
