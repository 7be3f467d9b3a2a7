#!/usr/bin/python3
"""A stand-in org.freedesktop.ScreenSaver on the session bus that
DBUS_SESSION_BUS_ADDRESS names: it grants every Inhibit a new cookie and
writes each call to the log file given as the only argument, one line each
("Inhibit <application> <cookie>", "UnInhibit <cookie>"), after a first line
"ready" once the name is owned. It runs until it is ended."""

import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

INTERFACE = "org.freedesktop.ScreenSaver"


class ScreenSaver(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, "/org/freedesktop/ScreenSaver")
        self.log = log
        self.next_cookie = 1

    def write(self, line):
        self.log.write(line + "\n")
        self.log.flush()

    @dbus.service.method(INTERFACE, in_signature="ss", out_signature="u")
    def Inhibit(self, application, reason):
        cookie = self.next_cookie
        self.next_cookie += 1
        self.write(f"Inhibit {application} {cookie}")
        return dbus.UInt32(cookie)

    @dbus.service.method(INTERFACE, in_signature="u", out_signature="")
    def UnInhibit(self, cookie):
        self.write(f"UnInhibit {int(cookie)}")


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    with open(sys.argv[1], "w", encoding="utf-8") as log:
        name = dbus.service.BusName(INTERFACE, bus)
        service = ScreenSaver(bus, log)
        service.write("ready")
        GLib.MainLoop().run()
        del name, service


if __name__ == "__main__":
    main()
