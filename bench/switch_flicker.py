#!/usr/bin/env python3
"""Flicker at the page switch: what the screen shows between one page and
the next.

Three favorites whose pages paint a grey frame, fetch their data from the
loopback server, which answers after 1.5 seconds, and then paint the whole
window in a colour of their own. Velmora runs them with a 4-second cycle in
a browser it starts full screen, and the screen's pixel at the page's centre
is read (XGetImage) every 10 ms. For each switch the gap is the time during
which the screen showed neither the old page's colour nor the new one's.

Runs the preloaded switch and, with --compare, the plain navigation
(VELMORA_SWITCH=navigate) after it. Goal for the preloaded switch: a gap of
at most 50 ms at every switch. Needs an X display (scripts/with-display.sh).
"""

import argparse
import ctypes
import ctypes.util
import sys
import time

from velmora_harness import DEFAULT_PROGRAM, VelmoraRun

CYCLE_SECONDS = 4
DATA_DELAY_SECONDS = 1.5
SAMPLE_SECONDS = 0.010
GOAL_MS = 50
FIRST_SWITCH_SECONDS = 120
# The pages' own colours once their data has come, and their frame's grey.
COLOURS = {"red": (0xD0, 0x20, 0x20), "green": (0x20, 0xB0, 0x30), "blue": (0x20, 0x40, 0xD0)}
GREY = (0x80, 0x80, 0x80)


def page(name):
    red, green, blue = COLOURS[name]
    return (b"<html><body style=\"margin:0;height:100vh;background:#808080\"><script>"
            b"fetch('/data/%s?' + Date.now()).then(r => r.text()).then(() => {"
            b"  document.body.style.background = 'rgb(%d,%d,%d)';"
            b"});</script></body></html>" % (name.encode(), red, green, blue))


class Screen:
    """The X display's root window, read one pixel at a time."""

    class XImage(ctypes.Structure):
        # The leading fields of Xlib's XImage, up to its data.
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                    ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                    ("data", ctypes.POINTER(ctypes.c_ubyte))]

    def __init__(self):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x.XGetImage.restype = ctypes.POINTER(Screen.XImage)
        self._x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self._x.XGetPixel.restype = ctypes.c_ulong
        self._x.XGetPixel.argtypes = [ctypes.POINTER(Screen.XImage), ctypes.c_int, ctypes.c_int]
        self._x.XDestroyImage.argtypes = [ctypes.POINTER(Screen.XImage)]
        for name in ("XDisplayWidth", "XDisplayHeight"):
            getattr(self._x, name).argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._display = self._x.XOpenDisplay(None)
        if not self._display:
            raise SystemExit("error: no X display")
        self._root = self._x.XDefaultRootWindow(self._display)
        self.width = self._x.XDisplayWidth(self._display, 0)
        self.height = self._x.XDisplayHeight(self._display, 0)

    def pixel(self, x, y):
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = self._x.XGetImage(self._display, self._root, x, y, 1, 1, all_planes, z_pixmap)
        if not image:
            return None
        value = self._x.XGetPixel(image, 0, 0)
        self._x.XDestroyImage(image)
        return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF


def colour_name(rgb):
    """The page whose colour `rgb` is, or None for anything else."""
    for name, colour in COLOURS.items():
        if rgb is not None and all(abs(a - b) <= 8 for a, b in zip(rgb, colour)):
            return name
    return None


def gaps(samples):
    """Per switch (a change from one page's colour to another's), the time
    in ms during which neither showed, from the samples (time, name)."""
    found = []
    last_name, last_seen = None, None
    for moment, name in samples:
        if name is None:
            continue
        if last_name is not None and name != last_name:
            found.append((last_name, name, max(0.0, (moment - last_seen - SAMPLE_SECONDS) * 1000)))
        last_name, last_seen = name, moment
    return found


def measure(road, switches, program):
    screen = Screen()
    answers = {f"/page{n:04d}": (page(name), 0) for n, name in enumerate(COLOURS, 1)}
    answers.update({f"/data/{name}": (b"ok", DATA_DELAY_SECONDS) for name in COLOURS})
    size = f"{screen.width},{screen.height}"
    environment = {"VELMORA_SWITCH": road,
                   "VELMORA_BROWSER_ARGS": f"--kiosk --window-position=0,0 --window-size={size}"}
    with VelmoraRun(len(COLOURS), CYCLE_SECONDS, len(COLOURS), program=program,
                    environment=environment, answers=answers) as run:
        deadline = time.monotonic() + FIRST_SWITCH_SECONDS
        while not run.page_paths() and time.monotonic() < deadline:
            time.sleep(0.1)
        if not run.page_paths():
            print(f"error: no page asked for within {FIRST_SWITCH_SECONDS} s", file=sys.stderr)
            return None
        samples = []
        end = time.monotonic() + (switches + 2) * CYCLE_SECONDS + 10
        centre = (screen.width // 2, screen.height // 2)
        while time.monotonic() < end and len(gaps(samples)) < switches + 1:
            samples.append((time.monotonic(), colour_name(screen.pixel(*centre))))
            time.sleep(SAMPLE_SECONDS)
    # The first change may be from the start page's frame: only changes
    # between two pages' colours count, and the first of those is dropped
    # as it may have come before sampling was steady.
    return gaps(samples)[1:switches + 1]


def report(road, found, switches):
    print(f"{road}: {len(found)} switches measured")
    for number, (old, new, gap) in enumerate(found, 1):
        print(f"  switch {number:2}: {old:>5} -> {new:<5}  gap {gap:7.0f} ms")
    if found:
        worst = max(gap for _, _, gap in found)
        print(f"  largest gap {worst:.0f} ms, median "
              f"{sorted(g for _, _, g in found)[len(found) // 2]:.0f} ms")
    return len(found) == switches and all(gap <= GOAL_MS for _, _, gap in found)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--switches", type=int, default=10)
    parser.add_argument("--program", default=DEFAULT_PROGRAM)
    parser.add_argument("--compare", action="store_true",
                        help="also measure VELMORA_SWITCH=navigate")
    options = parser.parse_args()

    passed = report("preload", measure("preload", options.switches, options.program) or [],
                    options.switches)
    if options.compare:
        report("navigate", measure("navigate", options.switches, options.program) or [],
               options.switches)
    print(f"goal: at most {GOAL_MS} ms at every preloaded switch: "
          f"{'passed' if passed else 'FAILED'}")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
