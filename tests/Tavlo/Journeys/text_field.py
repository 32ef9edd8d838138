#!/usr/bin/env python3
"""A window with one text field whose text is written to a file after every change: the
journeys' paste target in a GTK 3 application ("gtk") or a Tk one ("tk").

    text_field.py gtk|tk OUT TITLE

The file is written to a temporary name and renamed into place, so a reader never sees half a
text."""

import os
import sys


def publish(path, text):
    temporary = path + ".new"
    with open(temporary, "w", encoding="utf-8") as file:
        file.write(text)
    os.replace(temporary, path)


def run_gtk(path, title):
    import gi

    gi.require_version("Gtk", "3.0")
    from gi.repository import Gtk

    window = Gtk.Window(title=title)
    window.set_default_size(480, 80)
    entry = Gtk.Entry()
    entry.connect("changed", lambda field: publish(path, field.get_text()))
    window.add(entry)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


def run_tk(path, title):
    import tkinter

    root = tkinter.Tk(className="JourneyTk")
    root.title(title)
    root.geometry("480x80")
    text = tkinter.StringVar()
    text.trace_add("write", lambda *_: publish(path, text.get()))
    field = tkinter.Entry(root, textvariable=text)
    field.pack(fill="both", expand=True)
    field.focus_set()
    root.mainloop()


def main():
    kind, path, title = sys.argv[1:4]
    publish(path, "")
    {"gtk": run_gtk, "tk": run_tk}[kind](path, title)


if __name__ == "__main__":
    main()
