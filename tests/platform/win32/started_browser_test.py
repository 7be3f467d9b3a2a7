#!/usr/bin/env python3
"""velmora.exe end to end under Wine when no browser answers on 9222, on the
test command's X display and Wine prefix:

- with no browser registered under App Paths, the program says it cannot
  get one and ends once the box is closed;
- with the fenced Linux Chromium registered as msedge.exe (through a
  launcher that hands it its profile as a Unix path), the program starts it
  on a private profile and port, shows the prefix's Favorites in it in order,
  and at its close ends every process of that browser and removes the
  profile;
- a started browser that stops answering (SIGSTOP) is given up and
  replaced within a cycle plus the answer deadline;
- a profile left behind by a killed velmora.exe is removed when the
  program starts again;
- a listener on 9222 of another Linux user is never connected to, while
  one of our own user is (Wine shows no Windows owner for a host program's
  listener, so the program asks the host's tables);
- by default the browser's profile is kept under the prefix's local
  application data, and a cookie with a lifetime that a favorite set is
  there again after a close and a new start.

The tests of the temporary profile's life ask for one
(VELMORA_BROWSER_PROFILE=temporary).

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

# What the Windows end-to-end tests share sits with the other test helpers.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support",
                                "win32"))
from wine_session import (FENCED_CHROMIUM, PageLog, answer_box_until_ended, close_velmora,
                          end_all, favorites_folder, free_port, get_json, poll, start_velmora,
                          write_shortcut, write_three_favorites)

APP_PATHS = r"HKCU\Software\Microsoft\Windows\CurrentVersion\App Paths\msedge.exe"

# Stands in for msedge.exe: Wine runs it as a Unix program, with the
# Windows command line as its arguments. The profile folder is turned into
# its Unix path (and noted for the test) for the fenced Chromium. Once that
# has ended the script removes Chromium's Singleton links from the profile:
# a Windows browser makes none, and a killed Chromium leaves them dangling,
# where Wine (8) neither lists nor removes them.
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
{chromium} {extra} "$@"
rm -f "$profile"/Singleton*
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


def leftovers(folder, most=20):
    """Up to `most` entries below `folder`, links shown with their targets."""
    found = []
    for root, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(root, name)
            found.append(os.path.relpath(path, folder) +
                         (f" -> {os.readlink(path)}" if os.path.islink(path) else ""))
    return found[:most] + ([f"... {len(found) - most} more"] if len(found) > most else [])


def end_processes(pids):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def browser_main_process(work, profile):
    """The started browser's own process: the one on `profile` that is no
    helper (helpers carry a --type)."""
    for pid in browser_processes(work):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                arguments = cmdline.read().split(b"\0")
        except OSError:
            continue
        if (f"--user-data-dir={profile}".encode() in arguments and
                not any(a.startswith(b"--type=") for a in arguments)):
            return pid
    return None


def register_launcher(work):
    """The fenced Chromium, registered as msedge.exe through the launcher,
    with no profile noted yet."""
    if os.path.exists(os.path.join(work, "profile")):
        os.remove(os.path.join(work, "profile"))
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


def unregister_launcher():
    subprocess.run(["wine", "reg", "delete", APP_PATHS, "/f"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60)


def started_profile(work):
    return (read_text(os.path.join(work, "profile")) or "").strip()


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
    register_launcher(work)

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

        # Each tab's address as it changes: the page on screen and the next
        # one, loaded out of sight before its switch.
        pages = PageLog(base, f"http://127.0.0.1:{port}")
        seen = pages.seen
        first_page = []

        def shown_in_order():
            if not first_page and page_urls(port):
                first_page.append(time.monotonic() - started_at)
            had_favorite = bool(seen)
            pages.update()
            if seen and not had_favorite:
                first_page[:] = first_page or [time.monotonic() - started_at]
                print(f"first page after {first_page[0]:.1f} s, first favorite after "
                      f"{time.monotonic() - started_at:.1f} s")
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
        unregister_launcher()


def hung_browser_replaced(exe, work, base):
    """A started browser stopped with SIGSTOP misses its answer deadline at
    the next page switch, and a new one is started and shows the pages."""
    register_launcher(work)
    velmora = start_velmora(exe, "00030003")
    try:
        profile = poll("the launcher to be started", lambda: started_profile(work), 60)
        port = poll("the started browser's DevTools port", lambda: devtools_port(profile), 60)
        poll("a favorite shown", lambda: any(u.startswith(base) for u in page_urls(port) or []),
             60)
        hung = poll("the started browser's process", lambda: browser_main_process(work, profile),
                    30)
        os.kill(hung, signal.SIGSTOP)
        stopped_at = time.monotonic()
        replacement = poll("a new browser to be started",
                           lambda: started_profile(work) not in ("", profile) and
                           started_profile(work), 60)
        replaced = time.monotonic() - stopped_at
        new_port = poll("the new browser's DevTools port", lambda: devtools_port(replacement), 60)
        poll("a favorite shown in the new browser",
             lambda: any(u.startswith(base) for u in page_urls(new_port) or []), 60)
        print(f"from SIGSTOP to a new browser started: {replaced:.1f} s; favorites shown "
              f"after {time.monotonic() - stopped_at:.1f} s")
        # A cycle (3 s) plus the answer deadline (10 s), and the launcher's
        # own start under Wine (its winepath takes seconds).
        assert replaced < 3 + 10 + 8, f"replaced only after {replaced:.1f} s"
        # Wine gives no handle on a program of its host: the stopped browser
        # is the test's to end. Its profile goes by the program's end.
        os.kill(hung, signal.SIGKILL)
        close_velmora()
        poll("velmora.exe to end", lambda: velmora.poll() is not None, 30)
        for what, folder in (("the hung browser's profile", profile),
                             ("the new profile folder", replacement)):
            try:
                poll(f"{what} to be removed", lambda: not os.path.exists(folder), 30)
            except AssertionError as failure:
                raise AssertionError(f"{failure}; left in it: {leftovers(folder)}; browser "
                                     f"processes: {browser_processes(work)}") from None
    finally:
        end_all([velmora])
        end_processes(browser_processes(work))
        unregister_launcher()


def killed_program_profile_removed(exe, work):
    """The profile of a velmora.exe that was killed outright stays behind,
    and goes when the program starts again."""
    register_launcher(work)
    velmora = start_velmora(exe, "00030003")
    again = None
    try:
        profile = poll("the launcher to be started", lambda: started_profile(work), 60)
        poll("the started browser's DevTools port", lambda: devtools_port(profile), 60)
        subprocess.run(["wine", "taskkill", "/F", "/IM", "velmora.exe"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)
        poll("velmora.exe to be killed", lambda: velmora.poll() is not None, 30)
        end_processes(browser_processes(work))
        poll("the browser to end", lambda: not browser_processes(work), 30)
        assert os.path.isdir(profile), "the killed program's profile is already gone"

        started_at = time.monotonic()
        again = start_velmora(exe, "00030003")
        poll("the left profile to be removed", lambda: not os.path.exists(profile), 60)
        print(f"left profile removed {time.monotonic() - started_at:.1f} s after the next start")
        close_velmora()
        poll("velmora.exe to end", lambda: again.poll() is not None, 30)
    finally:
        end_all([p for p in (velmora, again) if p])
        end_processes(browser_processes(work))
        unregister_launcher()


SIGN_IN = "<script>document.cookie = 'wall=signed-in; max-age=86400; path=/';</script>signed in"
# Goes on to a page whose name says whether the cookie was there.
CHECK = ("<script>location.replace(document.cookie.includes('wall=signed-in') ? "
         "'seen-signed-in.html' : 'seen-signed-out.html');</script>")


def kept_profile_keeps_a_cookie(exe, work, base):
    """With no VELMORA_BROWSER_PROFILE the profile is kept under the prefix's
    local application data, and a cookie set by a favorite outlives a close
    and a new start."""
    for name, text in (("sign-in", SIGN_IN), ("check", CHECK)):
        with open(os.path.join(work, name + ".html"), "w") as page:
            page.write(text)
    first = os.path.join(favorites_folder(), "a.url")
    asked = os.environ.pop("VELMORA_BROWSER_PROFILE", None)
    register_launcher(work)
    runs = []
    try:
        for page, wanted in (("sign-in.html", "sign-in.html"),
                             ("check.html", "seen-signed-in.html")):
            write_shortcut(first, base + page)
            if os.path.exists(os.path.join(work, "profile")):
                os.remove(os.path.join(work, "profile"))
            runs.append(start_velmora(exe, "00030003"))
            profile = poll("the launcher to be started", lambda: started_profile(work), 60)
            port = poll("the started browser's DevTools port", lambda: devtools_port(profile), 60)
            poll(f"{wanted} shown", lambda: base + wanted in (page_urls(port) or []), 60)
            print(f"{wanted} shown on the profile {profile}")
            users = os.path.realpath(os.path.join(os.environ["WINEPREFIX"], "drive_c", "users"))
            assert os.path.realpath(profile).startswith(users) and profile.endswith(
                os.path.join("AppData", "Local", "Velmora", "Browser profile")), profile
            close_velmora()
            poll("velmora.exe to end", lambda: runs[-1].poll() is not None, 30)
            poll("the started browser's processes to end", lambda: not browser_processes(work),
                 30)
            assert os.path.isdir(os.path.join(profile, "Default")), "the kept profile is gone"
        print("the cookie was there after a close and a new start")
    finally:
        end_all(runs)
        end_processes(browser_processes(work))
        unregister_launcher()
        write_shortcut(first, base + "one.html")
        if asked is not None:
            os.environ["VELMORA_BROWSER_PROFILE"] = asked


LISTENER = """
import socket, sys
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 9222))
s.listen()
print("ready", flush=True)
while True:
    c, peer = s.accept()
    print(peer[1], flush=True)
    c.close()
"""


def listener_of_a_user(exe, other_user):
    """A look-alike on 9222 that notes each connection. With nothing
    registered the program shows its box either way; it connects only to
    a listener of its own user."""
    command = ["/usr/bin/python3", "-c", LISTENER]
    if other_user:
        command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + command
    listener = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    velmora = None
    try:
        assert listener.stdout.readline().strip() == b"ready"
        velmora = start_velmora(exe, "00010003")
        answer_box_until_ended(velmora, "no browser could be had")
        # A connection of the test's own comes after any the program made.
        with socket.create_connection(("127.0.0.1", 9222), timeout=10) as marker:
            mark = str(marker.getsockname()[1]).encode()
        lines = []
        while mark not in lines:
            lines.append(listener.stdout.readline().strip())
        connected = len(lines) > 1
        who = "another user's" if other_user else "our own"
        print(f"{who} listener on 9222: connected to {connected}")
        assert connected != other_user, f"{who} listener: connected {connected}"
    finally:
        end_all([p for p in (velmora, listener) if p])


def main():
    exe = sys.argv[1]
    with socket.socket() as probe:
        assert probe.connect_ex(("127.0.0.1", 9222)) != 0, "something answers on 9222"
    work = tempfile.mkdtemp(prefix="vs.", dir="/tmp")
    os.environ["VELMORA_BROWSER_PROFILE"] = "temporary"
    try:
        base = write_three_favorites(work)

        no_browser_registered(exe)
        started_browser(exe, work, base)
        hung_browser_replaced(exe, work, base)
        killed_program_profile_removed(exe, work)
        kept_profile_keeps_a_cookie(exe, work, base)
        if os.geteuid() == 0:
            listener_of_a_user(exe, other_user=True)
            listener_of_a_user(exe, other_user=False)
        else:
            print("note: not root, so no listener of another user can be made")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
