#!/usr/bin/python3
"""A finger on an X display, through the XTest extension (libX11 and libXtst, loaded by ctypes).

  finger.py drag SECONDS X Y [X Y ...]
      presses at the first point and goes back and forth along the route (its first 80 %) at
      60 motion events a second for SECONDS, then lifts.
  finger.py latency X Y [X Y ...]
      presses at the first point and steps forward along the route; after each step it polls
      the screen halfway back to the step before until that pixel changes (the ink reaching
      it) and prints the milliseconds each step took to show, one a line.

Points are in screen pixels from the top left. Uses $DISPLAY.
"""
import ctypes
import math
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

Z_PIXMAP = 2


class XImage(ctypes.Structure):  # the leading fields of Xlib's XImage
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_uint32))]


display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
root = x11.XDefaultRootWindow(display)


def move(x, y):
    xtst.XTestFakeMotionEvent(display, -1, int(round(x)), int(round(y)), 0)
    x11.XFlush(display)


def button(down):
    xtst.XTestFakeButtonEvent(display, 1, 1 if down else 0, 0)
    x11.XFlush(display)


def pixel(x, y):
    image = x11.XGetImage(display, root, int(round(x)), int(round(y)), 1, 1, 0xFFFFFFFF, Z_PIXMAP)
    if not image:
        return None
    value = ctypes.cast(image, ctypes.POINTER(XImage)).contents.data[0] & 0xFFFFFF
    x11.XDestroyImage(image)
    return value


def along(route, share):
    """The point a share of the way along a polyline."""
    lengths = [0.0]
    for (ax, ay), (bx, by) in zip(route, route[1:]):
        lengths.append(lengths[-1] + math.hypot(bx - ax, by - ay))
    want = lengths[-1] * share
    for i in range(1, len(route)):
        if lengths[i] >= want:
            span = lengths[i] - lengths[i - 1]
            f = (want - lengths[i - 1]) / span if span > 0 else 0
            (ax, ay), (bx, by) = route[i - 1], route[i]
            return ax + (bx - ax) * f, ay + (by - ay) * f
    return route[-1]


def drag(seconds, route):
    move(*route[0])
    button(True)
    time.sleep(0.3)  # the press is taken before the finger moves on
    start = time.monotonic()
    frame = 0
    while time.monotonic() - start < seconds:
        share = 0.8 * abs((frame % 120) - 60) / 60
        move(*along(route, share))
        frame += 1
        time.sleep(max(0.0, start + frame / 60 - time.monotonic()))
    button(False)


def latency(route):
    move(*route[0])
    button(True)
    time.sleep(0.3)
    steps = 40
    before = along(route, 0)
    for i in range(1, steps + 1):
        here = along(route, 0.8 * i / steps)
        probe = ((before[0] + here[0]) / 2, (before[1] + here[1]) / 2)
        was = pixel(*probe)
        sent = time.monotonic()
        move(*here)
        shown = None
        while time.monotonic() - sent < 0.2:
            if pixel(*probe) != was:
                shown = time.monotonic()
                break
        if shown is not None:
            print("%.1f" % ((shown - sent) * 1000))
        before = here
        time.sleep(0.05)
    button(False)


def points(args):
    values = [float(v) for v in args]
    return list(zip(values[0::2], values[1::2]))


if __name__ == "__main__":
    if len(sys.argv) >= 5 and sys.argv[1] == "drag":
        drag(float(sys.argv[2]), points(sys.argv[3:]))
    elif len(sys.argv) >= 4 and sys.argv[1] == "latency":
        latency(points(sys.argv[2:]))
    else:
        sys.exit(__doc__)
