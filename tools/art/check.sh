#!/usr/bin/env bash
# Rebuilds the art into a temporary folder and fails unless every generated file is byte-identical
# to the committed one.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cp "$root/docs/content-art.md" "$tmp/content-art.md"
"$here/build.sh" "$tmp/Resources" "$tmp/content-art.md" >/dev/null
status=0
while IFS= read -r -d '' f; do
  rel="${f#$tmp/Resources/}"
  if ! cmp -s "$f" "$root/Resources/$rel"; then
    echo "differs: Resources/$rel"
    status=1
  fi
done < <(find "$tmp/Resources" -type f -print0 | sort -z)
cmp -s "$tmp/content-art.md" "$root/docs/content-art.md" || { echo "differs: docs/content-art.md"; status=1; }
[ $status -eq 0 ] && echo "art: every generated file is byte-identical"
exit $status
