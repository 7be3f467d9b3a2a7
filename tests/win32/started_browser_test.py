#!/usr/bin/env python3
"""velmora.exe end to end under Wine when no browser answers on 9222, on the
test command's X display and Wine prefix:

- with no browser registered under App Paths, the program says it cannot
  get one and ends once the box is closed;
- with the fenced Linux Chromium registered as msedge.exe (through a
  launcher that hands it its profile as a Unix path), the program starts it
  on a private profile and port, shows the prefix's Favorites in it in order,
  and at its close ends every process of that browser and removes the
  profile.

Run it in a network namespace of its own: 127.0.0.1:9222 must be free.

    started_browser_test.py VELMORA_EXE
"""
import os
import shlex
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from wine_session import (FENCED_CHROMIUM, answer_box_until_ended, close_velmora, end_all,
                          free_port, get_json, poll, start_velmora, write_three_favorites)

APP_PATHS = r"HKCU\Software\Microsoft\Windows\CurrentVersion\App Paths\msedge.exe"

# Stands in for msedge.exe: Wine runs it as a Unix program, with the
# Windows command line as its arguments. The profile folder is turned into
# its Unix path (and noted for the test), and the fenced Chromium replaces
# the script, so that the program's own request to close ends it.
LAUNCHER = """#!/bin/sh
export PATH={path} WINEPREFIX={prefix} TMPDIR={work} VELMORA_REFUSING_PORT={refusing}
for argument do
  shift
  case $argument in
    --user-data-dir=*)
      profile=$(winepath -u "${{argument#--user-data-dir=}}") || exit 1
      printf '%s\\n' "$profile" >{work}/profile.new && mv {work}/profile.new {work}/profile
      argument=--user-data-dir=$profile ;;
  esac
  set -- "$@" "$argument"
done
exec {chromium} {extra} "$@"
"""


def wine(*arguments):
    subprocess.run(["wine"] + list(arguments), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True, timeout=60)


def read_text(path):
    try:
        with open(path) as file:
            return file.read()
    except OSError:
        return None


def devtools_port(profile):
    """The port the started browser notes in its profile, once it listens."""
    lines = (read_text(os.path.join(profile, "DevToolsActivePort")) or "").split()
    return int(lines[0]) if len(lines) == 2 and lines[0].isdigit() else None


def page_urls(port):
    pages = get_json(f"http://127.0.0.1:{port}/json/list")
    return None if pages is None else [
        page.get("url", "") for page in pages if page.get("type") == "page"]


def browser_processes(work):
    """The Chromium processes started for this test: they alone have its
    folder for TMPDIR."""
    marker = f"TMPDIR={work}".encode()
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                variables = environ.read().split(b"\0")
            program = os.readlink(f"/proc/{pid}/exe")
        except OSError:
            continue
        if marker in variables and "chrom" in os.path.basename(program):
            found.append(int(pid))
    return found


def end_processes(pids):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def no_browser_registered(exe):
    """Nothing on 9222 and nothing under App Paths: a box, and the end."""
    velmora = start_velmora(exe, "00010003")
    try:
        answer_box_until_ended(velmora, "no browser could be had")
        print("no browser: the box was shown and the program ended after it")
    finally:
        end_all([velmora])


def started_browser(exe, work, base):
    """The fenced Chromium, registered as msedge.exe, started and ended."""
    launcher = os.path.join(work, "launcher")
    extra = "--no-sandbox --test-type" if os.geteuid() == 0 else ""
    with open(launcher, "w") as script:
        script.write(LAUNCHER.format(
            path=shlex.quote(os.environ["PATH"]), prefix=shlex.quote(os.environ["WINEPREFIX"]),
            work=shlex.quote(work), refusing=free_port(), chromium=shlex.quote(FENCED_CHROMIUM),
            extra=extra))
    os.chmod(launcher, 0o755)
    # Wine's CreateProcess takes a Unix program by its path on the Z: drive.
    wine("reg", "add", APP_PATHS, "/ve", "/d", "Z:" + launcher.replace("/", "\\"), "/f")

    # A 3-second cycle that starts after favorite 3 of 3: 1, 2, 3, 1 ... slow
    # enough that a busy machine sees every page.
    started_at = time.monotonic()
    velmora = start_velmora(exe, "00030003")
    try:
        profile = poll("the launcher to be started",
                       lambda: (read_text(os.path.join(work, "profile")) or "").strip(), 60)
        launched = time.monotonic() - started_at
        port = poll("the started browser's DevTools port", lambda: devtools_port(profile), 60)
        print(f"browser started after {launched:.1f} s, listening after "
              f"{time.monotonic() - started_at:.1f} s")
        assert port != 9222, "the started browser took the conventional port"

        seen = []
        first_page = []

        def shown_in_order():
            urls = page_urls(port) or []
            if urls and not first_page:
                first_page.append(time.monotonic() - started_at)
            for url in urls:
                if url.startswith(base) and (not seen or seen[-1] != url):
                    if not seen:
                        print(f"first page after {first_page[0]:.1f} s, first favorite after "
                              f"{time.monotonic() - started_at:.1f} s")
                    seen.append(url)
            return len(seen) >= 4

        poll("four page switches", shown_in_order, 60)
        expected = [base + p for p in ("one.html", "two.html", "three.html", "one.html")]
        assert seen[:4] == expected, f"pages shown: {seen}"
        print("favorites shown in order:", [s[len(base):] for s in seen[:4]])
        assert browser_processes(work), "no process of the started browser was found"

        closed_at = time.monotonic()
        close_velmora()
        poll("velmora.exe to end", lambda: velmora.poll() is not None, 30)
        poll("the started browser's processes to end", lambda: not browser_processes(work), 30)
        poll("the profile folder to be removed", lambda: not os.path.exists(profile), 30)
        print(f"closed; browser and profile gone after {time.monotonic() - closed_at:.1f} s")
    finally:
        end_all([velmora])
        end_processes(browser_processes(work))
        subprocess.run(["wine", "reg", "delete", APP_PATHS, "/f"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)


def main():
    exe = sys.argv[1]
    with socket.socket() as probe:
        assert probe.connect_ex(("127.0.0.1", 9222)) != 0, "something answers on 9222"
    work = tempfile.mkdtemp(prefix="vs.", dir="/tmp")
    try:
        base = write_three_favorites(work)

        no_browser_registered(exe)
        started_browser(exe, work, base)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
