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
frames=2100

if [[ "${1:-}" == --inside ]]; then
    game=$2 work=$3
    ASAN_OPTIONS=detect_leaks=0 HM_WRITABLE_DIR="$work/window-data" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
        "$game" --frames "$frames" --screenshot "10:$work/title.png" > "$work/window.log" 2>&1 &
    pid=$!
    # Window pixels (y down): the menu's play button, level 1 on the map, the briefing's play.
    /usr/bin/python3 "$here/drive_mouse.py" 11 "360,475" && \
        /usr/bin/python3 "$here/drive_mouse.py" 4 "360,720" && \
        /usr/bin/python3 "$here/drive_mouse.py" 4 "360,780"
    driver=$?
    wait "$pid"
    played=$?
    [[ $driver == 0 && $played == 0 ]] || { echo "driver $driver, game $played"; tail -20 "$work/window.log"; exit 1; }
    exit 0
fi

command -v xvfb-run > /dev/null || { echo "SKIP: no xvfb-run"; exit 77; }
/usr/bin/python3 -c 'import ctypes.util, sys; sys.exit(0 if ctypes.util.find_library("Xtst") else 1)' \
    || { echo "SKIP: no libXtst"; exit 77; }
rm -rf "$work" && mkdir -p "$work" || exit 1

xvfb-run -a -s "-screen 0 720x960x24" "$0" --inside "$game" "$work" || { echo "FAIL: the window session did not run"; exit 1; }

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
