#!/usr/bin/python3
"""End to end, as a user of a desktop's search meets it: a result chosen in
GNOME Shell's search opens the window with the number tested, and a result
chosen later, in KRunner or GNOME Shell, is tested in that same window,
brought forward, with no second window. The search service is started by
D-Bus activation from the installed tree (found through XDG_DATA_DIRS, as a
desktop finds it); what the window shows is read over AT-SPI.

    tests/with-desktop.sh DESKTOP tests/search-window.py INSTALLED_PROGRAM

Any fault is printed and the script exits non-zero.
"""
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)

SEARCH = "com.example.PhoneFortune.SearchProvider"
WINDOW = "com.example.PhoneFortune"


def wait_for(what, find, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"search-window: {what}, still not after {seconds} s")


def call(path, interface, method, arguments):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    return bus.call_sync(SEARCH, path, interface, method, arguments, None,
                         Gio.DBusCallFlags.NONE, 20000, None)


def gnome(method, arguments):
    call("/com/example/PhoneFortune/SearchProvider", "org.gnome.Shell.SearchProvider2",
         method, arguments)


def krunner(method, arguments):
    call("/com/example/PhoneFortune/KRunner", "org.kde.krunner1", method, arguments)


def window_pid():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    try:
        reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                              GLib.Variant("(s)", (WINDOW,)), None,
                              Gio.DBusCallFlags.NONE, 5000, None)
    except GLib.Error:
        return None
    return reply.unpack()[0]


def running(program):
    """The processes running program in this test's session (its own
    XDG_RUNTIME_DIR), not those of tests beside it."""
    session = f"XDG_RUNTIME_DIR={os.environ['XDG_RUNTIME_DIR']}".encode()
    found = []
    for entry in os.listdir("/proc"):
        try:
            if (entry.isdigit() and os.readlink(f"/proc/{entry}/exe") == program
                    and session in open(f"/proc/{entry}/environ", "rb").read().split(b"\0")):
                found.append(int(entry))
        except OSError:
            pass
    return found


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child)


def text_of(app, name):
    node = next((n for n in descendants(app) if n.get_name() == name), None)
    return Atspi.Text.get_text(node, 0, -1) if node is not None else None


def shows(app, number, verdict):
    """Whether the window shows number in its phone box, and its verdict."""
    try:
        output = text_of(app, "测算结果") or ""
        return (text_of(app, "手机号码") == number and f"手机号码：{number}" in output
                and f"吉凶解释：{verdict}" in output)
    except GLib.Error:
        return False


def main():
    program = os.path.realpath(sys.argv[1])
    # What a desktop session gives the services the bus starts
    # (dbus-update-activation-environment, as GNOME and Plasma sessions do):
    # its display, and assistive technology on.
    os.environ.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                      QT_QPA_PLATFORM="wayland" if "WAYLAND_DISPLAY" in os.environ else "xcb")
    names = ["DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM",
             "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"]
    subprocess.run(["dbus-update-activation-environment"] + [n for n in names if n in os.environ],
                   check=True)
    Atspi.set_timeout(2000, 20000)
    desktop = Atspi.get_desktop(0)
    try:
        # No window open: GNOME Shell's choice opens one with the number.
        gnome("ActivateResult", GLib.Variant("(sasu)", ("13912345678", ["139", "1234", "5678"], 0)))
        pid = wait_for("no window took the search's name", window_pid)
        app = wait_for("the window over AT-SPI", lambda: next(
            (a for a in (desktop.get_child_at_index(i) for i in range(desktop.get_child_count()))
             if a is not None and a.get_process_id() == pid), None))
        wait_for("the window does not show 13912345678 tested",
                 lambda: shows(app, "13912345678", "吉带凶"))

        # The window open: KRunner's choice, then GNOME Shell's own icon
        # (LaunchSearch), are tested in it.
        krunner("Run", GLib.Variant("(ss)", ("13800138000", "")))
        wait_for("the open window does not show 13800138000 tested",
                 lambda: shows(app, "13800138000", "大吉"))
        gnome("LaunchSearch", GLib.Variant("(asu)", (["(139)", "1234-5678"], 0)))
        wait_for("the open window does not show 13912345678 tested again",
                 lambda: shows(app, "13912345678", "吉带凶"))
        # What is no number is refused, and the window keeps what it shows.
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        try:
            bus.call_sync(WINDOW, "/com/example/PhoneFortune/Window", "com.example.PhoneFortune.Window",
                          "Test", GLib.Variant("(sa{sv})", ("fortune", {})), None,
                          Gio.DBusCallFlags.NONE, 5000, None)
            sys.exit("search-window: the window took \"fortune\" for a number")
        except GLib.Error as error:
            if "InvalidArgs" not in error.message:
                sys.exit(f"search-window: \"fortune\" refused, but not as such: {error.message}")
        if not shows(app, "13912345678", "吉带凶"):
            sys.exit("search-window: the window lost its number to a call it refused")
        # The processes that passed the numbers on have ended, and no second
        # window stays.
        wait_for(f"a second program stays: {running(program)}", lambda: running(program) == [pid])
        if window_pid() != pid:
            sys.exit("search-window: another process holds the window's name")
    finally:
        for pid in running(program):
            os.kill(pid, 15)
    print("search-window: each chosen result tested in one window")


if __name__ == "__main__":
    main()
