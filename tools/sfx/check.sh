#!/usr/bin/env bash
# Proves the committed sounds are what tools/sfx/make_sfx.py synthesises: rebuilds them into a
# temporary folder and compares byte for byte.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 tools/sfx/make_sfx.py --out "$tmp/sfx"
diff -r "$tmp/sfx" Resources/sfx
echo "sfx: the committed sounds match the generator"
