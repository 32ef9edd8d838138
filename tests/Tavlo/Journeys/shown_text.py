#!/usr/bin/env python3
"""A terminal program that shows the text of the file named first at the top of the terminal, drawn
again whenever the file changes, and writes what it drew to the file named second once it is on the
screen, so a test can wait for it before a hand selects it."""

import sys
import time


def read(path):
    try:
        with open(path, encoding="utf-8") as source:
            return source.read()
    except FileNotFoundError:
        return ""


def main():
    shown = None
    while True:
        text = read(sys.argv[1])
        if text != shown:
            sys.stdout.write("\x1b[2J\x1b[H" + text)
            sys.stdout.flush()
            shown = text
            with open(sys.argv[2], "w", encoding="utf-8") as drawn:
                drawn.write(text)
        time.sleep(0.05)


if __name__ == "__main__":
    main()
