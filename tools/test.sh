#!/usr/bin/env bash
# Sets up, builds (Debug with sanitizers) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh dev
ctest --preset dev -j "$(nproc)"
