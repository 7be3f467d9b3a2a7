#!/usr/bin/env python3
"""velmora.exe end to end under Wine, on the test command's X display and
Wine prefix: Favorites from the prefix's folder, a real Chromium attached on
127.0.0.1:9222 showing them in order, and a close that leaves the attached
browser running.

    program_test.py VELMORA_EXE
"""
import glob
import http.server
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
FENCED_CHROMIUM = os.path.join(HERE, "..", "support", "fenced-browser", "chromium")
DEVTOOLS = "http://127.0.0.1:9222"


def poll(what, condition, seconds):
    """Waits for condition() to give something true, up to a deadline."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


def get_json(path):
    try:
        with urllib.request.urlopen(DEVTOOLS + path, timeout=2) as answer:
            return json.load(answer)
    except OSError:
        return None


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Pages(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    for name in ("one", "two", "three"):
        with open(os.path.join(folder, name + ".html"), "w") as page:
            page.write(f"<title>{name}</title>{name}")
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), lambda *a: Pages(*a, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def favorites_folder():
    folders = [f for f in glob.glob(os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", "*",
                                                 "Favorites")) if "/Public/" not in f]
    assert folders, "the prefix has no Favorites folder"
    return folders[0]


def write_shortcut(path, address):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="") as shortcut:
        shortcut.write(f"[InternetShortcut]\r\nURL={address}\r\n")


def main():
    exe = sys.argv[1]
    work = tempfile.mkdtemp(prefix="vx.", dir="/tmp")
    started = []
    try:
        server = serve(work)
        base = f"http://127.0.0.1:{server.server_address[1]}/"
        favorites = favorites_folder()
        # Case-insensitive name order, a folder's own files before its subfolders.
        write_shortcut(os.path.join(favorites, "a.url"), base + "one.html")
        write_shortcut(os.path.join(favorites, "B.URL"), base + "two.html")
        write_shortcut(os.path.join(favorites, "Sub", "c.url"), base + "three.html")
        with open(os.path.join(favorites, "notes.txt"), "w") as other:
            other.write("not a shortcut")

        browser_flags = ["--remote-debugging-port=9222", f"--user-data-dir={work}/profile",
                         "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "about:blank"]
        if os.geteuid() == 0:
            browser_flags += ["--no-sandbox", "--test-type"]
        env = dict(os.environ, TMPDIR=work, VELMORA_REFUSING_PORT=str(free_port()))
        chromium = subprocess.Popen([FENCED_CHROMIUM] + browser_flags, env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(chromium)
        poll("Chromium on 9222", lambda: get_json("/json/version"), 60)

        # A 1-second cycle that starts after favorite 3 of 3: 1, 2, 3, 1 ...
        velmora = subprocess.Popen(["wine", exe, "00010003"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        started.append(velmora)

        seen = []

        def shown_in_order():
            pages = get_json("/json/list") or []
            for page in pages:
                url = page.get("url", "")
                if url.startswith(base) and (not seen or seen[-1] != url):
                    seen.append(url)
            return len(seen) >= 4

        poll("four page switches", shown_in_order, 60)
        expected = [base + p for p in ("one.html", "two.html", "three.html", "one.html")]
        assert seen[:4] == expected, f"pages shown: {seen}"
        print("favorites shown in order:", [s[len(base):] for s in seen[:4]])



        # A close request, as from the system: the unload sequence runs and
        # ends the program, and a browser found running stays.
        subprocess.run(["wine", "taskkill", "/IM", "velmora.exe"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        poll("velmora.exe to end", lambda: velmora.poll() is not None, 30)
        assert chromium.poll() is None, "the attached browser was closed"
        assert get_json("/json/version"), "the attached browser stopped answering"
        print("closed; the attached browser is still running")
    finally:
        for process in reversed(started):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
