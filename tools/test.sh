#!/usr/bin/env bash
# Checks the folder layers, sets up, builds (Debug with sanitizers) and runs every test.
#   tools/test.sh [-j N]    N parallel jobs for the build and the tests (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
while (($#)); do
  case "$1" in
    -j) [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "tools/test.sh: -j needs a positive number" >&2; exit 2; }
        jobs=$2; shift 2 ;;
    -j[1-9]*) jobs=${1#-j}; [[ "$jobs" =~ ^[0-9]+$ ]] || { echo "tools/test.sh: bad $1" >&2; exit 2; }; shift ;;
    -h|--help) sed -n '2,3s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "tools/test.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
tools/setup.sh dev "$jobs"
tools/check-layers.sh
ctest --preset dev -j "$jobs"
