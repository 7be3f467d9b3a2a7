#!/usr/bin/env python3
"""velmora.exe end to end under Wine, on the test command's X display and
Wine prefix: Favorites from the prefix's folder, a real Chromium attached on
127.0.0.1:9222 showing them in order, and a close that leaves the attached
browser running.

    program_test.py VELMORA_EXE
"""
import os
import shutil
import sys
import tempfile

# What the Windows end-to-end tests share sits with the other test helpers.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support",
                                "win32"))
from wine_session import (PageLog, close_velmora, end_all, favorites_folder, get_json, poll,
                          start_chromium, start_velmora, write_three_favorites, DEVTOOLS)


def main():
    exe = sys.argv[1]
    work = tempfile.mkdtemp(prefix="vx.", dir="/tmp")
    started = []
    try:
        base = write_three_favorites(work)
        with open(os.path.join(favorites_folder(), "notes.txt"), "w") as other:
            other.write("not a shortcut")

        chromium = start_chromium(work)
        started.append(chromium)

        # A 1-second cycle that starts after favorite 3 of 3: 1, 2, 3, 1 ...
        velmora = start_velmora(exe, "00010003")
        started.append(velmora)

        pages = PageLog(base)
        poll("four page switches", lambda: len(pages.update()) >= 4, 60)
        seen = pages.seen
        expected = [base + p for p in ("one.html", "two.html", "three.html", "one.html")]
        assert seen[:4] == expected, f"pages shown: {seen}"
        print("favorites shown in order:", [s[len(base):] for s in seen[:4]])

        # A close request, as from the system: the unload sequence runs and
        # ends the program, and a browser found running stays.
        close_velmora()
        poll("velmora.exe to end", lambda: velmora.poll() is not None, 30)
        assert chromium.poll() is None, "the attached browser was closed"
        assert get_json(DEVTOOLS + "/json/version"), "the attached browser stopped answering"
        print("closed; the attached browser is still running")
    finally:
        end_all(started)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
