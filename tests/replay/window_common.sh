# What the window tests share: the check that they can run here, the game started in its window
# under Xvfb, and the virtual screen. Sourced by window_replay.sh and window_title.sh.

# Exit 77 (skipped) without xvfb-run or XTest; otherwise an empty work folder.
window_prepare() {  # window_prepare WORK
    command -v xvfb-run > /dev/null || { echo "SKIP: no xvfb-run"; exit 77; }
    /usr/bin/python3 -c 'import ctypes.util, sys; sys.exit(0 if ctypes.util.find_library("Xtst") else 1)' \
        || { echo "SKIP: no libXtst"; exit 77; }
    rm -rf "$1" && mkdir -p "$1" || exit 1
}

# Runs SCRIPT --inside GAME WORK on a virtual screen of the window's size: with no window manager
# the window sits at its top-left corner, so the mouse driver's screen points are window pixels.
window_session() {  # window_session SCRIPT GAME WORK
    xvfb-run -a -s "-screen 0 720x960x24" "$1" --inside "$2" "$3" || { echo "FAIL: the window session did not run"; exit 1; }
}

# The game in its window, in the background (its pid in $window_pid), logging to WORK/window.log.
# SDL's D-Bus and the X libraries it loads keep a few allocations to the end; they are not ours.
window_start() {  # window_start GAME WORK ARGS...
    local game=$1 work=$2
    shift 2
    ASAN_OPTIONS=detect_leaks=0 HM_WRITABLE_DIR="$work/window-data" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
        "$game" "$@" > "$work/window.log" 2>&1 &
    window_pid=$!
}

# Waits for the game; fails with the log's tail unless both the mouse driver and the game succeeded.
window_finish() {  # window_finish DRIVER_STATUS WORK
    local driver=$1 played
    wait "$window_pid"
    played=$?
    [[ $driver == 0 && $played == 0 ]] || { echo "driver $driver, game $played"; tail -20 "$2/window.log"; exit 1; }
    exit 0
}
