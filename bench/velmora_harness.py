"""Runs the real Velmora program against a loopback web server, for the
measurements in this folder.

A run gets its own short temporary folder holding HOME (with a Favorites
tree of Internet shortcuts to the server) and TMPDIR, and a PATH whose
first entry is the fenced Chromium wrapper of the tests, so every browser
involved talks to 127.0.0.1 only. Every process the run started, and every
browser that Velmora started within it, is ended by its process id.
"""

import http.server
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_PROGRAM = os.path.join(ROOT, "build", "src", "app", "velmora")
FENCED_BROWSER = os.path.join(ROOT, "tests", "support", "fenced-browser")


class PageLog:
    """The pages the server was asked for, in order, with their times."""

    def __init__(self):
        self._lock = threading.Lock()
        self._pages = []

    def add(self, path):
        with self._lock:
            self._pages.append((time.monotonic(), path))

    def pages(self):
        with self._lock:
            return list(self._pages)


class LoopbackServer:
    """Answers every GET with a small page, or with what `answers` gives for
    its path: (body, seconds to wait before answering); logs the paths."""

    def __init__(self, answers=None):
        self.log = PageLog()
        log = self.log
        answers = answers or {}

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self):
                if self.path != "/favicon.ico":
                    log.add(self.path)
                body = b"<html><head><title>%s</title></head><body>%s</body></html>" % (
                    self.path.encode(), self.path.encode())
                answer = answers.get(self.path.split("?", 1)[0])
                if answer is not None:
                    body, delay = answer
                    time.sleep(delay)
                try:
                    self.send_response(200)
                    self.send_header("Content-Type", "text/html")
                    self.send_header("Cache-Control", "no-store")
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # a page closed before its late answer came

            def log_message(self, *args):
                pass

        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self._server.daemon_threads = True
        self.port = self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()


def process_cpu_seconds(pid):
    """User plus system CPU time of a process, in seconds."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def proportional_kib(pid):
    """Resident memory with each shared page split among its sharers: sums
    over a process tree without counting shared pages twice."""
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            if line.startswith("Pss:"):
                return int(line.split()[1])
    return 0


def open_descriptors(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


def wait_until(condition, seconds):
    """Polls `condition` until it holds or the deadline passes."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


class VelmoraRun:
    """One Velmora process with `pages` favorites, started after
    `start_after` with `cycle_seconds` per page, with `environment` added
    to its own and `answers` to its server's (see LoopbackServer). The kept
    browser profile goes below the run's HOME."""

    def __init__(self, pages, cycle_seconds, start_after, program=DEFAULT_PROGRAM,
                 environment=None, answers=None):
        self.server = LoopbackServer(answers)
        self.folder = tempfile.mkdtemp(prefix="vb.", dir="/tmp")
        self.home = os.path.join(self.folder, "h")
        favorites = os.path.join(self.home, "Favorites")
        os.makedirs(favorites)
        self.paths = []
        for number in range(1, pages + 1):
            path = f"/page{number:04d}"
            self.paths.append(path)
            with open(os.path.join(favorites, f"page{number:04d}.url"), "w") as shortcut:
                shortcut.write(f"[InternetShortcut]\r\nURL=http://127.0.0.1:{self.server.port}{path}\r\n")
        self.kept_profile = os.path.join(self.home, ".local", "state", "velmora",
                                         "browser-profile")
        added = environment or {}
        environment = dict(os.environ)
        environment.pop("XDG_STATE_HOME", None)
        environment.update(HOME=self.home, TMPDIR=self.folder,
                           PATH=FENCED_BROWSER + os.pathsep + environment.get("PATH", ""))
        environment.update(added)
        arguments = f"{cycle_seconds:04d}{start_after:04d}"
        self.process = subprocess.Popen([program, arguments], env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def pid(self):
        return self.process.pid

    def page_paths(self):
        return [path for _, path in self.server.log.pages() if path in self.paths]

    def browsers(self):
        """Processes other than Velmora that run with this run's HOME."""
        marker = f"HOME={self.home}".encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == self.process.pid:
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if marker in environ.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:
                pass
        return found

    def browser_tree(self):
        """Every process of the browsers this run started: Velmora's
        descendants, and those found by their HOME (a browser rewrites
        the environment of the processes it forks, so not all show it)."""
        children = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
        found, pending = set(), list(children.get(self.process.pid, []))
        while pending:
            pid = pending.pop()
            found.add(pid)
            pending.extend(children.get(pid, []))
        return sorted(found | set(self.browsers()))

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        wait_until(lambda: not self.browsers(), 15)
        for pid in self.browsers():
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        self.server.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
