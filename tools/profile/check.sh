#!/usr/bin/env bash
# Proves the committed resource profile, particle files and effect layouts are what
# make_profile.py writes:
# rebuilds them into a temporary folder and compares byte for byte.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 tools/profile/make_profile.py --root "$tmp"
diff "$tmp/Resources/profile.plist" Resources/profile.plist
diff -r "$tmp/Resources/particles" Resources/particles
diff -r "$tmp/Resources/cos/effect" Resources/cos/effect
echo "profile: the committed profile and particles match the generator"
