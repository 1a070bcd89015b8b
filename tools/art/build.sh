#!/usr/bin/env bash
# Rebuilds every picture, sprite sheet and bitmap font into Resources/ (or into the folder given as
# the first argument) and the names table of docs/content-art.md (or the file given second).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/Resources}"
docs="${2:-$root/docs/content-art.md}"
for tool in /usr/bin/python3 /usr/bin/rsvg-convert; do
  [ -x "$tool" ] || { echo "missing $tool (see tools/art/requirements.txt)" >&2; exit 1; }
done
/usr/bin/python3 -B "$here/build.py" --resources "$out" --docs "$docs"
