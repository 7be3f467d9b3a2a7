#!/usr/bin/env python3
"""velmora.exe's preloaded switch under Wine, against a real Chromium
attached on 127.0.0.1:9222: each favorite is loaded out of sight before its
switch and not asked for again at it, the switches keep the cycle's beat,
no more than two tabs are ever open, and the one out of sight is gone after
a close. Each page tells the server when it first becomes visible.

    preloaded_switch_test.py VELMORA_EXE
"""
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support",
                                "win32"))
from wine_session import (DEVTOOLS, close_velmora, end_all, favorites_folder, get_json, poll,
                          start_chromium, start_velmora, write_shortcut)

CYCLE = 6
NAMES = ("one", "two", "three")
PAGE = ("<html><body><script>function tell() {"
        " if (document.visibilityState !== 'visible') return;"
        " document.removeEventListener('visibilitychange', tell); fetch('/visible?%s'); }"
        " document.addEventListener('visibilitychange', tell); tell();</script></body></html>")


class Requests:
    """What the server was asked for, with when."""

    def __init__(self):
        self.lock = threading.Lock()
        self.log = []

    def add(self, path):
        with self.lock:
            self.log.append((time.monotonic(), path))

    def times(self, path):
        with self.lock:
            return [moment for moment, asked in self.log if asked == path]


def serve(requests):
    class Pages(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            requests.add(self.path)
            name = self.path.strip("/").split(".")[0]
            body = (PAGE % name).encode() if name in NAMES else b""
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Pages)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def page_tabs():
    return [page for page in get_json(DEVTOOLS + "/json/list") or [] if page.get("type") == "page"]


def main():
    exe = sys.argv[1]
    work = tempfile.mkdtemp(prefix="vx.", dir="/tmp")
    started = []
    shortcuts = [os.path.join(favorites_folder(), f"{number}.url")
                 for number in range(1, len(NAMES) + 1)]
    try:
        requests = Requests()
        server = serve(requests)
        base = f"http://127.0.0.1:{server.server_address[1]}/"
        for shortcut, name in zip(shortcuts, NAMES):
            write_shortcut(shortcut, base + name + ".html")
        started.append(start_chromium(work))
        velmora = start_velmora(exe, f"{CYCLE:04d}0003")
        started.append(velmora)

        most = 0

        def all_shown():
            nonlocal most
            most = max(most, len(page_tabs()))
            return all(requests.times(f"/visible?{name}") for name in NAMES)

        poll("three switches", all_shown, 90 + 4 * CYCLE)
        assert most <= 2, f"{most} tabs were open at once"
        shown = [requests.times(f"/visible?{name}")[0] for name in NAMES]
        for name, moment in zip(NAMES, shown):
            asked = requests.times(f"/{name}.html")
            assert asked and moment - asked[0] >= CYCLE - 2.5, \
                f"{name} was asked for {moment - asked[0]:.1f} s before it showed"
            assert len([at for at in asked if at <= moment + 1]) == 1, f"{name} was asked again"
        beats = [later - earlier for earlier, later in zip(shown, shown[1:])]
        assert all(abs(beat - CYCLE) < 1.5 for beat in beats), f"switches {beats} s apart"
        print("loaded out of sight before each switch; switches", [round(b, 2) for b in beats],
              "s apart; at most", most, "tabs")

        close_velmora()
        poll("velmora.exe to end", lambda: velmora.poll() is not None, 30)
        left = page_tabs()
        assert len(left) == 1, f"tabs left after the close: {[t.get('url') for t in left]}"
        print("closed; the tab out of sight is gone, the page shown stays")
    finally:
        end_all(started)
        shutil.rmtree(work, ignore_errors=True)
        # The prefix's Favorites are the next test's too.
        for shortcut in shortcuts:
            if os.path.exists(shortcut):
                os.remove(shortcut)


if __name__ == "__main__":
    main()
