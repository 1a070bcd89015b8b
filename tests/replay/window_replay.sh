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
source "$here/window_common.sh"
frames=600
level=(--level 2 --seed 3)
# Level 2's first lesson, a chain of seven, in window pixels (design y = 1120 - window y), played
# four times over: a try that comes before the board takes input is simply ignored, and replays so.
chain="180,750 270,750 360,750 450,750 540,750 540,660 540,570"

if [[ "${1:-}" == --inside ]]; then
    # Under Xvfb: the game in its window, and the mouse.
    game=$2 work=$3
    window_start "$game" "$work" "${level[@]}" --frames "$frames" --screenshot "$frames:$work/window.png" \
        --record "$work/session.txt"
    /usr/bin/python3 "$here/drive_mouse.py" 3 "$chain" "$chain" "$chain" "$chain"
    window_finish $? "$work"
fi

window_prepare "$work"
window_session "$0" "$game" "$work"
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
