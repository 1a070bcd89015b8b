#!/usr/bin/env bash
# The layer check fails on a small tree of bad includes (tests/fixtures/layers), naming each
# file:line exactly as expected.txt has it.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
fixture=$root/tests/fixtures/layers
out=$("$root/tools/check-layers.sh" "$fixture")
code=$?
[[ $code == 1 ]] || { echo "check-layers exited $code on the bad tree, expected 1"; printf '%s\n' "$out"; exit 1; }
diff -u "$fixture/expected.txt" <(printf '%s\n' "$out")
