#!/usr/bin/env python3
"""velmora.exe's remote under Wine, on the test command's X display and Wine
prefix: with one velmora.exe running on a real Chromium attached on
127.0.0.1:9222, a second start shows its window and ends with status 0,
--next switches at once and --status answers, each printed where the
output is redirected, and askers killed mid-request leave it running; with
none running, a request fails.

    remote_test.py VELMORA_EXE
"""
import os
import shutil
import subprocess
import sys
import tempfile

# What the Windows end-to-end tests share sits with the other test helpers.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support",
                                "win32"))
from wine_session import (PageLog, close_velmora, end_all, poll, start_chromium, start_velmora,
                          windows_named, write_three_favorites)


def ask(exe, *arguments):
    """Runs velmora.exe to its end; its exit status, output and errors."""
    done = subprocess.run(["wine", exe, *arguments], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def main():
    exe = sys.argv[1]
    work = tempfile.mkdtemp(prefix="vr.", dir="/tmp")
    started = []
    try:
        status, out, err = ask(exe, "--status")
        assert status == 1 and out == "", f"--status with none running: {status} {out!r}"
        assert "no Velmora runs" in err, f"--status with none running said {err!r}"
        print("with none running: status 1,", err.strip())

        base = write_three_favorites(work)
        started.append(start_chromium(work))
        # 30 seconds a page after favorite 1 of 3: only requests switch.
        velmora = start_velmora(exe, "00300001")
        started.append(velmora)
        poll("velmora.exe to load", lambda: ask(exe, "--status")[1].startswith("Favorite 1 of 3"),
             90)

        status, out, _ = ask(exe)
        assert status == 0, f"a second start ended with {status}"
        assert out.count("\n") == 1 and "already runs" in out, f"a second start said {out!r}"
        poll("the first one's window to show", lambda: windows_named("^3 Favorites$"), 20)
        assert velmora.poll() is None, "the first velmora.exe ended"
        print("second start:", out.strip())

        pages = PageLog(base)
        status, out, _ = ask(exe, "--next")
        assert status == 0 and out == "velmora: favorite 2 of 3: B\n", f"--next said {out!r}"
        poll("the second page", lambda: base + "two.html" in pages.update(), 30)
        print("--next:", out.strip())

        status, out, _ = ask(exe, "--status")
        lines = out.splitlines()
        assert status == 0 and lines[0] == "Favorite 2 of 3: B", f"--status said {out!r}"
        assert lines[1] == "Address: " + base + "two.html", f"--status said {out!r}"
        assert lines[3] == "State: running", f"--status said {out!r}"
        print("--status:", " | ".join(lines))

        # Askers killed before their answer, at different points of their
        # request: velmora.exe lives on and answers the next one.
        killed = 0
        for deadline in (0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.7, 1.0):
            asker = subprocess.Popen(["wine", exe, "--next"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
            try:
                asker.wait(timeout=deadline)
            except subprocess.TimeoutExpired:
                asker.kill()
                asker.wait()
                killed += 1
            assert velmora.poll() is None, "velmora.exe ended after an asker was killed"
        poll("an answer after the killed askers",
             lambda: ask(exe, "--status")[1].startswith("Favorite "), 30)
        print(f"{killed} askers killed before their answer: velmora.exe still answers")

        close_velmora()
        poll("velmora.exe to end", lambda: velmora.poll() is not None, 30)
    finally:
        end_all(started)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
