#!/usr/bin/env python3
"""A terminal program that keeps every byte the terminal sends it: the journeys' paste target in
a terminal emulator. The terminal is put in raw mode, so the bytes arrive exactly as the terminal
sends them (a Ctrl+V arrives as 0x16, a paste as its text), and each read is appended to the file
named first and flushed at once, so a test can wait for it."""

import os
import sys
import termios
import tty


def main():
    out = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o600)
    tty.setraw(sys.stdin.fileno(), termios.TCSANOW)
    while True:
        data = os.read(sys.stdin.fileno(), 4096)
        if not data:
            return
        os.write(out, data)


if __name__ == "__main__":
    main()
