#!/usr/bin/env python3
# A Wayland-native GTK text field for the end-to-end tests under sway (GDK_BACKEND=wayland).
#
#   gtk_field.py field OUTPUT   a window with one entry; each change of its text is written whole
#                               to OUTPUT (through a temporary name, so a reader never sees half)
#   gtk_field.py copy TEXT      a window whose entry holds TEXT and copies all of it, through the
#                               entry's own copy action, once it has the keyboard (the compositor
#                               takes a copy only from a client with an input serial); it serves
#                               the copy until it quits
#
# The program name, and so the Wayland app id, is "tavlo-test-field".
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402

GLib.set_prgname("tavlo-test-field")


def write_whole(path, text):
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(temporary, path)


def main():
    mode, argument = sys.argv[1], sys.argv[2]
    window = Gtk.Window(title="Tavlo test field")
    window.set_default_size(480, 120)
    entry = Gtk.Entry()
    window.add(entry)
    window.connect("destroy", Gtk.main_quit)
    if mode == "field":
        write_whole(argument, "")
        entry.connect("changed", lambda field: write_whole(argument, field.get_text()))
    else:
        entry.set_text(argument)
        copied = []

        def copy():
            entry.select_region(0, -1)
            entry.emit("copy-clipboard")
            return False

        def focused(*_):
            if not copied:
                copied.append(True)
                GLib.idle_add(copy)
            return False

        entry.connect("focus-in-event", focused)
    window.show_all()
    Gtk.main()


main()
