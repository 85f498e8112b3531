#!/usr/bin/env bash
# Set-up, build and run on Debian 12.
#   scripts/dev.sh run    install what is missing, build, start the program
#   scripts/dev.sh test   install what is missing, build from scratch, run every test, then
#                         run them all again in a build with AddressSanitizer,
#                         LeakSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
sanitized="$here/build-sanitize"

# Debian packages the build, the tests and the program need.
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libbenchmark-dev
  fonts-arphic-uming
  xvfb xauth xdotool xclip
  desktop-file-utils appstream dpkg-dev file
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

configure_and_build() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" -j "$(jobs_to_use)"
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
    configure_and_build
    (cd "$build" && ctest --output-on-failure -j "$(jobs_to_use)")
    cmake -S "$here" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENLAR_SANITIZE=ON
    cmake --build "$sanitized" -j "$(jobs_to_use)"
    (cd "$sanitized" && ctest --output-on-failure -j "$(jobs_to_use)")
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
