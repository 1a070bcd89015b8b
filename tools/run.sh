#!/usr/bin/env bash
# Sets up, builds and runs the game. In a desktop session it opens a window; without a display it
# runs the headless host and says so. Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
# The game alone: the gallery and the benchmarks are for developers.
tools/setup.sh release "$(nproc)" hollowmere
exe=build/release/bin/hollowmere
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "No display found: running the headless host (screenshots go to build/screenshots/)."
  exec "$exe" --headless "$@"
fi
exec "$exe" "$@"
