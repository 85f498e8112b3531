#!/usr/bin/env bash
# Set-up, build and run on Debian 12.
#   scripts/dev.sh run    install what is missing, build, start the program
#   scripts/dev.sh test   install what is missing, build from scratch, run every test, then
#                         run them all again in a build with AddressSanitizer,
#                         LeakSanitizer and UndefinedBehaviorSanitizer, then build the fuzz
#                         targets with clang and run each for a short fixed time
#   scripts/dev.sh fuzz [SECONDS]
#                         build the fuzz targets and run each for SECONDS (default 600)
#   scripts/dev.sh gallery  install what is missing, build, remake the README's pictures
#                         in docs/
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
sanitized="$here/build-sanitize"
fuzzing="$here/build-fuzz"
fuzz_targets=(fuzz_number_field fuzz_render_value fuzz_builders)

# Debian packages the build, the tests and the program need.
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # Qt SQL's drivers, through which the program reads a user's schema
  libqt6sql6-sqlite libqt6sql6-mysql libqt6sql6-psql
  # X clipboard requests that do not wait on a silent owner (the toolkit links libxcb)
  libxcb1-dev
  libgtest-dev libbenchmark-dev
  fonts-arphic-uming
  xvfb xauth xdotool xclip x11-apps x11-utils
  desktop-file-utils appstream dpkg-dev file
  # the systems the generated texts are tried in, and the gallery's camera
  postgresql libpq-dev libsqlite3-dev php-cli default-jdk-headless chromium wine
  # the MySQL-compatible server the PHP and JSP texts connect to, its C client for the SQL
  # tests, PHP's MySQL drivers (mysqli, PDO) and the JDBC driver
  mariadb-server libmariadb-dev php-mysql libmariadb-java
  imagemagick
  # the fuzz targets and the memory checker
  clang libclang-rt-14-dev valgrind
  # the toolkit's own texts in Chinese (standard buttons, edit menus), as the CJK font above
  qt6-translations-l10n
  # screen readers' view in the tests: session and accessibility buses, an AT-SPI reader,
  # and a window manager for the screenshots with title bars and focus
  dbus dbus-x11 at-spi2-core python3-pyatspi openbox
  # a real screen reader and its speech, to no sound device (ctest -R screen_reader_orca)
  orca speech-dispatcher speech-dispatcher-espeak-ng
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Extra arguments go to the configure step (the test builds turn warnings into errors).
configure_and_build() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$build" -j "$(jobs_to_use)"
}

build_fuzzers() {
  cmake -S "$here" -B "$fuzzing" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQUENLAR_FUZZ=ON -DQUENLAR_TESTS=OFF "$@"
  cmake --build "$fuzzing" -j "$(jobs_to_use)"
}

# Inputs of any length up to the limit from the start; the builders, which take a few
# milliseconds for each action, stop at 256 bytes (a few dozen actions).
fuzz_flags() {
  case "$1" in
    fuzz_builders) echo "-len_control=0 -max_len=256 -dict=$here/fuzz/fuzz_builders.dict" ;;
    *) echo "-len_control=0" ;;
  esac
}

# Runs the targets on their committed seed corpus for the given seconds each on average: the
# builders' target, whose inputs take milliseconds where the others' take microseconds (and
# whose seeds alone take some seconds), gets 7 parts of the total, each other target 1. What
# a run finds on the way goes to a scratch folder, so the committed corpus stays as it is. A
# finding fails.
run_fuzzers() {
  local seconds="$1" t work rc part
  part=$((seconds * ${#fuzz_targets[@]} / (${#fuzz_targets[@]} + 6)))
  for t in "${fuzz_targets[@]}"; do
    seconds=$part
    [ "$t" = fuzz_builders ] && seconds=$((part * 7))
    work="$(mktemp -d)"
    mkdir "$work/found"
    echo "== $t, ${seconds} s"
    rc=0
    (cd "$work" && LSAN_OPTIONS="suppressions=$here/tests/sanitizer/lsan.supp" QT_QPA_PLATFORM=offscreen \
      "$fuzzing/fuzz/$t" -max_total_time="$seconds" -timeout=120 -rss_limit_mb=4096 $(fuzz_flags "$t") \
      -print_final_stats=1 found "$here/fuzz/corpus/$t" > log 2>&1) || rc=$?
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units|^stat::peak_rss_mb' "$work/log" || true
    if [ "$rc" -ne 0 ]; then
      tail -n 60 "$work/log"
      echo "$t: an input failed (exit $rc); it is kept in $work"
      return 1
    fi
    rm -rf "$work"
  done
}

jobs_to_use() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  [ "$n" -gt 8 ] && n=8
  echo "$n"
}

case "${1:-}" in
  run)
    install_missing
    configure_and_build
    exec "$build/quenlar"
    ;;
  test)
    install_missing
    rm -rf "$build" "$sanitized"
    configure_and_build -DQUENLAR_WERROR=ON
    (cd "$build" && ctest --output-on-failure -j "$(jobs_to_use)")
    cmake -S "$here" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENLAR_SANITIZE=ON -DQUENLAR_WERROR=ON
    cmake --build "$sanitized" -j "$(jobs_to_use)"
    (cd "$sanitized" && ctest --output-on-failure -j "$(jobs_to_use)")
    rm -rf "$fuzzing"
    build_fuzzers -DQUENLAR_WERROR=ON
    run_fuzzers 15
    ;;
  fuzz)
    install_missing
    build_fuzzers
    run_fuzzers "${2:-600}"
    ;;
  gallery)
    install_missing
    configure_and_build
    exec "$here/scripts/gallery.sh" "$build"
    ;;
  *)
    echo "usage: $0 run|test|fuzz [SECONDS]|gallery" >&2
    exit 2
    ;;
esac
