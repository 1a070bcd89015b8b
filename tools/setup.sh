#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing, then configures and builds
# one CMake preset: tools/setup.sh <preset> [jobs] [target...]. Used by tools/run.sh and tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
jobs=${2:-$(nproc)}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")  # none: everything the preset builds

packages=(
  cmake ninja-build g++ pkg-config git
  zlib1g-dev libjansson-dev rapidjson-dev libpng-dev libfreetype-dev libzstd-dev
  libcurl4-openssl-dev libsdl2-dev libsdl2-mixer-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libpixman-1-dev
  default-jdk-headless xvfb xauth libxtst6 python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
if ((${#targets[@]})); then
  cmake --build --preset "$preset" -j "$jobs" --target "${targets[@]}"
else
  cmake --build --preset "$preset" -j "$jobs"
fi
