#!/usr/bin/python3
"""Plays a person's mouse on the X display through the XTest extension: waits for a window to be
mapped, then drags through the given window points. Window and screen coincide (the test makes the
screen the window's size and runs no window manager), so points are window pixels (y down).

usage: drive_mouse.py SETTLE_SECONDS DRAG [DRAG...]
  DRAG is "x,y x,y ..." (press at the first point, move through the rest, release at the last)
exit 0 when every drag was sent, 77 when XTest is missing (the test is skipped), 1 otherwise."""
import ctypes
import ctypes.util
import sys
import time


def library(name):
    path = ctypes.util.find_library(name)
    return ctypes.CDLL(path) if path else None


def main():
    x11, xtst = library("X11"), library("Xtst")
    if not x11 or not xtst:
        print("drive_mouse: libX11 or libXtst is missing", file=sys.stderr)
        return 77
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p),
                               ctypes.POINTER(ctypes.c_uint)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

    display = x11.XOpenDisplay(None)
    if not display:
        print("drive_mouse: no X display", file=sys.stderr)
        return 1
    root = x11.XDefaultRootWindow(display)

    def windows():
        parent, rootOut, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p(), ctypes.c_uint()
        if not x11.XQueryTree(display, root, ctypes.byref(rootOut), ctypes.byref(parent), ctypes.byref(children),
                              ctypes.byref(count)):
            return 0
        if children:
            x11.XFree(children)
        return count.value

    deadline = time.time() + 120
    while windows() == 0:
        if time.time() > deadline:
            print("drive_mouse: no window appeared", file=sys.stderr)
            return 1
        time.sleep(0.1)
    time.sleep(float(sys.argv[1]))

    def move(x, y):
        xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
        x11.XFlush(display)
        time.sleep(0.05)

    def button(pressed):
        xtst.XTestFakeButtonEvent(display, 1, 1 if pressed else 0, 0)
        x11.XFlush(display)
        time.sleep(0.05)

    for drag in sys.argv[2:]:
        points = [tuple(int(v) for v in p.split(",")) for p in drag.split()]
        move(*points[0])
        button(True)
        for x, y in points[1:]:
            move(x, y)
        button(False)
        time.sleep(1.5)
    return 0


if __name__ == "__main__":
    sys.exit(main())
