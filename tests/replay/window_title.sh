#!/usr/bin/env bash
# The game started as the run command starts it (no option) opens the title in its window under
# Xvfb: the first frames read back from the window are not blank. Then a person's mouse alone
# (XTest) presses play on the menu, level 1 on the map and play on its briefing, and level 1 opens.
#   window_title.sh HOLLOWMERE WORK_FOLDER
# Exit 77 (skipped) without xvfb-run or XTest.
set -uo pipefail
game=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/window_common.sh"
frames=2100

if [[ "${1:-}" == --inside ]]; then
    game=$2 work=$3
    window_start "$game" "$work" --frames "$frames" --screenshot "10:$work/title.png"
    # Window pixels (y down): the menu's play button, level 1 on the map, the briefing's play.
    /usr/bin/python3 "$here/drive_mouse.py" 11 "360,475" && \
        /usr/bin/python3 "$here/drive_mouse.py" 4 "360,720" && \
        /usr/bin/python3 "$here/drive_mouse.py" 4 "360,780"
    window_finish $? "$work"
fi

window_prepare "$work"
window_session "$0" "$game" "$work"

# Not blank: the title's white page with the logo holds many colours; a blank frame holds one.
/usr/bin/python3 - "$work/title.png" <<'PY' || { echo "FAIL: the title's frame read back from the window is blank"; exit 1; }
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
pixels = zlib.decompress(idat)
sys.exit(0 if len(set(pixels)) > 16 else 1)
PY
grep -q "level 1: board" "$work/window.log" || { echo "FAIL: the mouse did not reach level 1"; tail -30 "$work/window.log"; exit 1; }
echo "the title shows in the window and the mouse alone reaches level 1"
