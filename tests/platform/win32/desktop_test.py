#!/usr/bin/env python3
"""velmora.exe on the desktop under Wine, against a real Chromium on 9222,
driven with real X input on the test command's display and Wine prefix:

- the tray icon docks in the XEmbed tray (trayer);
- each page switch sweeps the X pointer 200 pixels along a diagonal;
- when the XEmbed tray goes away the icon moves to Wine's own tray, whose
  clicks reach the program as the shell's callbacks: a left click restores
  the monitor window, a right click pops up the tray menu;
- About from the menu opens the About dialog, whose System Info starts the
  program the registry names;
- Exit from the menu ends the program and leaves the attached browser, as
  a close request does;
- a Favorites folder that cannot be read is a message box, and OK ends the
  program.

Wine relays no clicks from an icon docked by XEmbed (it places the icon's
window at 0,0 of the screen), which is why the clicks go to Wine's own
tray here.

    desktop_test.py VELMORA_EXE
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# What the Windows end-to-end tests share sits with the other test helpers.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support",
                                "win32"))
from wine_session import (DEVTOOLS, PageLog, answer_box_until_ended, close_velmora, end_all,
                          favorites_folder, get_json, poll, pointer, serve, start_chromium,
                          start_velmora, windows_named, write_shortcut, xdotool)

MONITOR_CAPTION = "^(Going to page [0-9]+|[0-9]+ Favorites)$"
# The About dialog's layout, which the Win32 dialog is built from.
ABOUT_LAYOUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "src",
                            "about", "about_layout.h")
# Twips per pixel at Wine's 96 dots per inch.
TWIPS_PER_PIXEL = 15
SYS_INFO_KEY = r"HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO"


def about_place(name):
    """The place in twips (left, top, width, height) of the About dialog's
    control `name`, as the layout table gives it."""
    with open(ABOUT_LAYOUT, encoding="utf-8") as layout:
        text = layout.read()
    match = re.search(r'"%s",\s*"[^"]*",\s*\{(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\}' % name, text)
    assert match, f"{name} is not in {ABOUT_LAYOUT}"
    return tuple(int(number) for number in match.groups())


def icon_docked_in_trayer():
    """Whether a window of Wine's tray process sits inside trayer's panel."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True,
                          text=True).stdout.splitlines()
    for index, line in enumerate(tree):
        if '("panel" "trayer")' not in line:
            continue
        depth = len(line) - len(line.lstrip())
        for inner in tree[index + 1:]:
            if inner.strip() and len(inner) - len(inner.lstrip()) <= depth:
                break
            if '"explorer.exe"' in inner:
                return True
    return False


def stop_trayer():
    # The test command starts trayer again when it dies, unless told not to.
    if os.environ.get("VELMORA_TRAY_STOP"):
        open(os.environ["VELMORA_TRAY_STOP"], "w").close()
    for window in xdotool("search", "--class", "Trayer").split():
        pid = xdotool("getwindowpid", window)
        if pid:
            os.kill(int(pid), signal.SIGTERM)


def geometry(window):
    """(x, y, width, height) of an X window on the screen."""
    fields = dict(line.strip().split(": ", 1) for line in subprocess.run(
        ["xwininfo", "-id", window], capture_output=True, text=True).stdout.splitlines()
        if ": " in line)
    return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
            int(fields["Width"]), int(fields["Height"]))


def click(x, y, button):
    """A click as a hand gives it: Wine routes a button only to the window
    that it last saw the pointer move over, and takes a press and release
    in one instant as none."""
    xdotool("mousemove", str(x - 1), str(y - 1), "sleep", "0.3", "mousemove", str(x), str(y),
            "sleep", "0.3", "mousedown", str(button), "sleep", "0.15", "mouseup", str(button))


def click_until(what, x, y, button, condition, settle=lambda: None):
    """Clicks until condition() gives something true. A page switch may
    sweep the pointer away between the move and the click; settle() waits
    for a moment that none will come."""
    for _ in range(5):
        settle()
        click(x, y, button)
        try:
            return poll(what, condition, 3)
        except AssertionError:
            print(f"no {what} yet; under the pointer:", under_pointer())
    raise AssertionError(f"no {what} after five clicks")


def pointer_at_rest():
    before = pointer()
    time.sleep(0.5)
    return pointer() == before


def under_pointer():
    """What the pointer is over, for a failure's report."""
    fields = dict(line.split("=", 1) for line in
                  xdotool("getmouselocation", "--shell").splitlines() if "=" in line)
    window = fields.get("WINDOW", "")
    return (fields.get("X"), fields.get("Y"), xdotool("getwindowname", window),
            xdotool("getwindowclassname", window))


def wine_tray_icon():
    """The middle of our icon, the first in Wine's own tray window, moved
    away from where the monitor window opens."""
    tray = poll("Wine's own tray", lambda: windows_named("^Wine System Tray$"), 30)[0]
    xdotool("windowmove", tray, "600", "600")
    poll("the tray window to move", lambda: geometry(tray)[0] >= 590, 10)
    x, y, _, height = geometry(tray)
    return x + height // 2, y + height // 2


def raise_wine_tray():
    """Wine's own tray is an ordinary window, which the browser brought to
    the front at a switch may cover; the taskbar it stands in for stays on
    top of the browser."""
    for window in windows_named("^Wine System Tray$"):
        xdotool("windowraise", window)


# The tray menu's entries, top to bottom.
MENU_ENTRIES = ("Load", "Restore", "Pause", "About", "Exit")


def tray_menu():
    """The open tray menu: velmora.exe's one visible window without a title
    that is more than a pixel wide."""
    for window in xdotool("search", "--onlyvisible", "--class", "velmora.exe").split():
        if not xdotool("getwindowname", window) and geometry(window)[2] > 1:
            return window
    return None


def menu_choice(icon, entry, condition, settle):
    """Picks an entry of the tray menu until condition() gives something
    true; a page switch may sweep the pointer through an open menu."""
    for _ in range(4):
        menu = click_until("tray menu", *icon, 3, tray_menu, settle)
        x, y, width, height = geometry(menu)
        # Five entries of one height between a three-pixel frame.
        step = (height - 6) / len(MENU_ENTRIES)
        click(x + width // 2, y + 3 + int(step * (MENU_ENTRIES.index(entry) + 0.5)), 1)
        try:
            return poll(f"{entry} from the tray menu", condition, 5)
        except AssertionError:
            if tray_menu():
                xdotool("key", "Escape")
    raise AssertionError(f"{entry} from the tray menu did nothing")


def check_sweep(start):
    """Places the pointer at `start` and waits for the next switch to sweep
    it 200 pixels along a diagonal; returns where it ended. A sweep under
    way when the pointer is placed finishes where it was going, so that
    attempt is made again."""
    ends = ((start[0] + 200, start[1] - 200), (start[0] - 200, start[1] + 200))
    for _ in range(3):
        # It rests on a window of Wine's, so that Wine knows where it is.
        xdotool("mousemove", *map(str, start))
        poll("the pointer to move", lambda: pointer() != start, 60)
        try:
            return poll("the pointer swept", lambda: pointer() in ends and pointer(), 5)
        except AssertionError:
            print("a sweep under way took the pointer to", pointer())
    raise AssertionError(f"the pointer never went from {start} to one of {ends}")


def check_desktop(exe, work, base, started):
    chromium = start_chromium(work)
    started.append(chromium)
    # Two pages, four seconds each.
    velmora = start_velmora(exe, "00040001")
    started.append(velmora)
    pages = PageLog(base)
    poll("the first page", lambda: pages.update(), 60)

    poll("the icon docked in trayer", icon_docked_in_trayer, 60)
    print("tray icon docked in trayer")

    stop_trayer()
    icon = wine_tray_icon()
    print("icon moved to Wine's own tray at", icon)

    start = (icon[0] + 100, icon[1])
    end = check_sweep(start)
    print("pointer swept from", start, "to", end)

    # Once a switch's sweep is over, the next one is nearly a cycle away.
    def settle():
        shown = len(pages.update())
        poll("a page switch", lambda: len(pages.update()) > shown, 30)
        poll("the sweep to end", pointer_at_rest, 10)
        raise_wine_tray()

    monitor = click_until("restored monitor window", *icon, 1,
                          lambda: windows_named(MONITOR_CAPTION), settle)
    print("left click restored the monitor window:", xdotool("getwindowname", monitor[0]))

    subprocess.run(["wine", "reg", "add", SYS_INFO_KEY, "/v", "PATH", "/d",
                    r"C:\windows\system32\notepad.exe", "/f"], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    about = menu_choice(icon, "About", lambda: windows_named("^About Velmora$"), settle)[0]
    print("About from the tray menu opened the About dialog")
    xdotool("key", "--window", about, "alt+s")
    poll("System Info's program", lambda: windows_named("Notepad"), 30)
    print("System Info started the program the registry names")
    subprocess.run(["wine", "taskkill", "/IM", "notepad.exe"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    poll("System Info's program to end", lambda: not windows_named("Notepad"), 30)
    x, y, _, _ = geometry(about)
    left, top, width, height = about_place("okButton")
    click_until("About dialog closed", x + (left + width // 2) // TWIPS_PER_PIXEL,
                y + (top + height // 2) // TWIPS_PER_PIXEL, 1,
                lambda: not windows_named("^About Velmora$"))
    print("OK closed the About dialog")
    close_velmora()
    poll("velmora.exe to end", lambda: velmora.poll() is not None, 30)

    # Exit, from a fresh start whose icon goes to Wine's tray at once.
    velmora = start_velmora(exe, "00040001")
    started.append(velmora)
    icon = wine_tray_icon()
    menu_choice(icon, "Exit", lambda: velmora.poll() is not None, settle)
    assert chromium.poll() is None, "the attached browser was closed"
    assert get_json(DEVTOOLS + "/json/version"), "the attached browser stopped answering"
    print("Exit from the tray menu ended velmora.exe; the attached browser runs on")


def check_unreadable_favorites(exe, favorites, started):
    hidden = favorites + ".away"
    os.rename(favorites, hidden)
    try:
        velmora = start_velmora(exe, "00020001")
        started.append(velmora)
        answer_box_until_ended(velmora, "the Favorites folder cannot be read")
        print("an unreadable Favorites folder: a message box; OK ended velmora.exe")
    finally:
        os.rename(hidden, favorites)


def main():
    exe = sys.argv[1]
    work = tempfile.mkdtemp(prefix="vd.", dir="/tmp")
    started = []
    try:
        server = serve(work, ("one", "two"))
        base = f"http://127.0.0.1:{server.server_address[1]}/"
        favorites = favorites_folder()
        shutil.rmtree(favorites)
        write_shortcut(os.path.join(favorites, "a.url"), base + "one.html")
        write_shortcut(os.path.join(favorites, "b.url"), base + "two.html")
        check_desktop(exe, work, base, started)
        check_unreadable_favorites(exe, favorites, started)
    finally:
        end_all(started)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
