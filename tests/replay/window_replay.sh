#!/usr/bin/env bash
# A session played in the desktop window, with the mouse driven through the X server (XTest) under
# Xvfb, is recorded; the recording replayed headless reaches the same final frame, pixel for
# pixel: the same board and the same score. A run without the input must end elsewhere, so the
# session did change the game.
#   window_replay.sh HOLLOWMERE WORK_FOLDER
# Exit 77 (skipped) without xvfb-run or XTest.
set -uo pipefail
game=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
frames=600
level=(--level 2 --seed 3)
# Level 2's first lesson, a chain of seven, in window pixels (design y = 1120 - window y), played
# four times over: a try that comes before the board takes input is simply ignored, and replays so.
chain="180,750 270,750 360,750 450,750 540,750 540,660 540,570"

if [[ "${1:-}" == --inside ]]; then
    # Under Xvfb: the game in its window, and the mouse.
    game=$2 work=$3
    # SDL's D-Bus and the X libraries it loads keep a few allocations to the end; they are not ours.
    ASAN_OPTIONS=detect_leaks=0 HM_WRITABLE_DIR="$work/window-data" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
        "$game" "${level[@]}" --frames "$frames" --screenshot "$frames:$work/window.png" --record "$work/session.txt" \
        > "$work/window.log" 2>&1 &
    pid=$!
    /usr/bin/python3 "$here/drive_mouse.py" 3 "$chain" "$chain" "$chain" "$chain"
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

# The screen is the window's size: with no window manager the window sits at its top-left corner,
# so the driver's screen points are window pixels.
xvfb-run -a -s "-screen 0 720x960x24" "$0" --inside "$game" "$work" || { echo "FAIL: the window session did not run"; exit 1; }
grep -q "began" "$work/session.txt" || { echo "FAIL: nothing was recorded"; cat "$work/session.txt"; exit 1; }

replay() {  # replay NAME [script]
    HM_WRITABLE_DIR="$work/$1-data" "$game" --headless "${level[@]}" --frames "$frames" \
        --screenshot "$frames:$work/$1.png" ${2:+--script "$2"} > "$work/$1.log" 2>&1
}
replay replay "$work/session.txt" || { echo "FAIL: the replay did not run"; tail -20 "$work/replay.log"; exit 1; }
replay still || { echo "FAIL: the run without input did not run"; tail -20 "$work/still.log"; exit 1; }

cmp -s "$work/window.png" "$work/replay.png" || { echo "FAIL: the replay ends on another frame than the window ($work)"; exit 1; }
! cmp -s "$work/window.png" "$work/still.png" || { echo "FAIL: the session changed nothing ($work/session.txt)"; exit 1; }
echo "the window session ($(grep -c '^[0-9]' "$work/session.txt") events) replays headless to the same frame $frames"
