#!/usr/bin/env bash
# Proves the committed level maps, docs/levels.md and its curve are what the level table and the
# bot's figures build: rebuilds them into a temporary
# folder, compares byte for byte, then renders every map with the map editor's own rasterizer
# (Debian package tiled) so each one is known to open there.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

/usr/bin/python3 tools/levels/build.py --root "$tmp"
diff -r "$tmp/Resources/levels" Resources/levels
diff "$tmp/docs/levels.md" docs/levels.md
cmp "$tmp/docs/levels-curve.png" docs/levels-curve.png
echo "levels: the committed maps match the table"

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp"
for n in $(seq 1 80); do
  if ! tmxrasterizer "Resources/levels/map$n.tmx" "$tmp/map$n.png" 2>"$tmp/err" || ! [ -s "$tmp/map$n.png" ]; then
    echo "levels: map$n.tmx does not render:" >&2
    cat "$tmp/err" >&2
    exit 1
  fi
done
echo "levels: all 80 maps render in tmxrasterizer"
