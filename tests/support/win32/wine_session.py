"""What the Windows end-to-end tests share: polling with a deadline, the
pages they serve on 127.0.0.1, the Wine prefix's Favorites folder, a real
Chromium on 127.0.0.1:9222 fenced to loopback, and the X display's windows.
The tests run inside the test command's Wine prefix (WINEPREFIX) and on its
private X display (DISPLAY)."""
import glob
import http.server
import json
import os
import signal
import socket
import subprocess
import threading
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
FENCED_CHROMIUM = os.path.join(HERE, "..", "fenced-browser", "chromium")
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


def get_json(url):
    try:
        with urllib.request.urlopen(url, timeout=2) as answer:
            return json.load(answer)
    except (OSError, ValueError):
        return None


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class _Pages(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder, names):
    """Serves one small page per name from `folder`; returns the server."""
    for name in names:
        with open(os.path.join(folder, name + ".html"), "w") as page:
            page.write(f"<title>{name}</title>{name}")
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), lambda *a: _Pages(*a, directory=folder))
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


def write_three_favorites(work):
    """Serves pages one, two and three from `work` and puts a shortcut to
    each in the prefix's Favorites, in walk order: a.url, B.URL, Sub\\c.url
    (case-insensitive names, a folder's own files before its subfolders).
    Returns the pages' base address."""
    server = serve(work, ("one", "two", "three"))
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    favorites = favorites_folder()
    write_shortcut(os.path.join(favorites, "a.url"), base + "one.html")
    write_shortcut(os.path.join(favorites, "B.URL"), base + "two.html")
    write_shortcut(os.path.join(favorites, "Sub", "c.url"), base + "three.html")
    return base


def start_chromium(work, extra_flags=()):
    """A real Chromium on 127.0.0.1:9222 with a profile in `work`, ready."""
    flags = ["--remote-debugging-port=9222", f"--user-data-dir={work}/profile",
             "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", *extra_flags, "about:blank"]
    if os.geteuid() == 0:
        flags += ["--no-sandbox", "--test-type"]
    env = dict(os.environ, TMPDIR=work, VELMORA_REFUSING_PORT=str(free_port()))
    chromium = subprocess.Popen([FENCED_CHROMIUM] + flags, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    poll("Chromium on 9222", lambda: get_json(DEVTOOLS + "/json/version"), 60)
    return chromium


class PageLog:
    """The pages of `base` that a browser (the one on 9222 unless another
    DevTools address is given) was sent to, in order:
    each tab's address whenever it changes to one of them. A page loaded
    out of sight before its switch counts when it loads."""

    def __init__(self, base, devtools=DEVTOOLS):
        self.base = base
        self.devtools = devtools
        self.seen = []
        self._tabs = {}

    def update(self):
        # The list names the newest tab first.
        for page in reversed(get_json(self.devtools + "/json/list") or []):
            if page.get("type") != "page":
                continue
            url, tab = page.get("url", ""), page.get("id", "")
            if url.startswith(self.base) and self._tabs.get(tab) != url:
                self.seen.append(url)
            self._tabs[tab] = url
        return self.seen


def start_velmora(exe, *arguments):
    return subprocess.Popen(["wine", exe, *arguments], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def close_velmora():
    """A close request, as the system sends one."""
    subprocess.run(["wine", "taskkill", "/IM", "velmora.exe"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def end_all(processes):
    for process in reversed(processes):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def xdotool(*arguments):
    result = subprocess.run(["xdotool", *arguments], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else ""


def windows_named(pattern, visible=True):
    """X windows whose title matches the regular expression `pattern`."""
    only = ["--onlyvisible"] if visible else []
    return xdotool("search", *only, "--name", pattern).split()


def pointer():
    """Where the X pointer is, as (x, y)."""
    fields = dict(part.split(":") for part in xdotool("getmouselocation").split())
    return int(fields["x"]), int(fields["y"])


def velmora_box():
    """A shown window titled Velmora other than the monitor window, which
    bears the same title until its first caption and is made first."""
    made = [int(w) for w in windows_named("^Velmora$", visible=False)]
    if len(made) < 2:
        return None
    boxes = [int(w) for w in windows_named("^Velmora$") if int(w) != min(made)]
    return str(max(boxes)) if boxes else None


def answer_box_until_ended(velmora, what):
    """Presses Return on velmora.exe's box until the program ends. A key
    that comes before the box takes input is lost, so it is pressed again
    while the box stays. The key goes to the focus, through the server: one
    sent to a window that closes on the press would never be let go of,
    and would repeat into every later window."""
    poll(f"the box: {what}", velmora_box, 60)
    assert velmora.poll() is None, "velmora.exe ended before its box was closed"
    pressed = [0.0]

    def closed_and_ended():
        if velmora.poll() is not None:
            return True
        box = velmora_box()
        if box and time.monotonic() - pressed[0] > 2:
            subprocess.run(["xdotool", "windowactivate", "--sync", box, "key", "Return"],
                           stderr=subprocess.DEVNULL)
            pressed[0] = time.monotonic()
        return False

    poll("velmora.exe to end after its box", closed_and_ended, 30)
