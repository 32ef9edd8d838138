#!/usr/bin/env python3
"""Copies files as a file manager does, for the journeys that paste a copy of files: owns the
clipboard with the files' text/uri-list, GNOME's x-special/gnome-copied-files and the paths one per
line as text, until it is ended. Writes "copied" to the file named first once it owns the
clipboard.

    copy_files.py READY PATH..."""

import sys
import tkinter
import urllib.parse


def main():
    ready, paths = sys.argv[1], sys.argv[2:]
    uris = ["file://" + urllib.parse.quote(path) for path in paths]
    root = tkinter.Tk()
    root.withdraw()
    root.clipboard_clear()
    root.clipboard_append("".join(uri + "\r\n" for uri in uris), type="text/uri-list")
    root.clipboard_append("copy\n" + "\n".join(uris), type="x-special/gnome-copied-files")
    root.clipboard_append("\n".join(paths), type="UTF8_STRING")
    root.clipboard_append("\n".join(paths), type="STRING")
    root.update()
    with open(ready, "w", encoding="utf-8") as file:
        file.write("copied")

    root.mainloop()


if __name__ == "__main__":
    main()
