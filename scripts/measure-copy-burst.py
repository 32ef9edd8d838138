#!/usr/bin/python3
"""Copies in quick succession through the real tavlo-app, as a user's tools make them.

Starts a private Xvfb with openbox and a session bus, and an isolated tavlo-app on a fresh data
folder; once it runs, makes COUNT copies SPACING milliseconds apart on the CLIPBOARD, each by an
xclip process of its own (which owns the clipboard until the next copy takes it, then exits), and
once the burst has been quiet for two seconds reads the library: how many of the copies it kept,
whether they are in the order they were made, and what the application logged about missed
copies. With --busy, two busy loops run on the application's cores meanwhile; the xclip processes
run where the system puts them, or on those cores too with --pin-copies. ROUNDS bursts run one
after the other on the same application.

    scripts/measure-copy-burst.py --app build/release/bin/tavlo-app --cores 12,13 --busy --rounds 3
    scripts/measure-copy-burst.py --app ... --count 1000 --spacing-ms 20
"""
import argparse
import os
import signal
import sqlite3
import subprocess
import time

from desktop_session import DesktopSession


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.02)
    return False


def kept_copies(library, tag):
    """The copy numbers of the round's copies the library holds, oldest first."""
    connection = sqlite3.connect("file:%s?mode=ro" % library, uri=True, timeout=10)
    try:
        rows = connection.execute("SELECT preview_text FROM clip WHERE preview_text LIKE ? ORDER BY recency_seq",
                                  ("%s %%" % tag,)).fetchall()
    finally:
        connection.close()
    return [int(text.split()[-1]) for (text,) in rows]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--spacing-ms", type=float, default=5.0)
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--cores", default="", help="the cores the application, the copies and the busy loops run on")
    parser.add_argument("--busy", action="store_true", help="two busy loops on those cores during the bursts")
    parser.add_argument("--pin-copies", action="store_true", help="the xclip processes on those cores too")
    arguments = parser.parse_args()
    pin = ["taskset", "-c", arguments.cores] if arguments.cores else []
    copy_pin = pin if arguments.pin_copies else []

    session = DesktopSession("tavlo-copy-burst-")
    environment = session.environment
    data = os.path.join(session.folder, "D")
    library = os.path.join(data, "Support", "Tavlo.sqlite")
    errors_path = os.path.join(session.folder, "app.err")
    window_manager = subprocess.Popen(["openbox"], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    app = subprocess.Popen(pin + [arguments.app, "--data-dir", data, "--skip-onboarding"], env=environment,
                           stdout=subprocess.DEVNULL, stderr=open(errors_path, "w"))
    busy = []
    try:
        if not wait_for(lambda: os.path.exists(os.path.join(data, "launch.txt")), 120):
            raise SystemExit("tavlo-app did not launch")
        time.sleep(2)
        totals = []
        for round_number in range(arguments.rounds):
            if arguments.busy:
                busy = [subprocess.Popen(pin + ["sh", "-c", "while :; do :; done"]) for _ in range(2)]
            tag = "burst %d copy" % round_number
            copies = []
            spacing = arguments.spacing_ms / 1000.0
            begin = time.monotonic()
            for copy in range(arguments.count):
                # Each copy is its own owner, as a user's `xclip` calls are.
                owner = subprocess.Popen(copy_pin + ["xclip", "-selection", "clipboard", "-quiet"], env=environment,
                                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                owner.stdin.write(("%s %d" % (tag, copy)).encode())
                owner.stdin.close()
                copies.append(owner)
                next_copy = begin + (copy + 1) * spacing
                while time.monotonic() < next_copy:
                    pass
            took = time.monotonic() - begin
            time.sleep(2)
            for process in busy:
                process.kill()
                process.wait()
            busy = []
            kept = kept_copies(library, tag)
            in_order = kept == sorted(kept)
            print("round %d: %d of %d kept, %s, the burst took %.2f s" %
                  (round_number, len(kept), arguments.count, "in order" if in_order else "OUT OF ORDER", took), flush=True)
            if not in_order:
                print("  kept in this order: %s" % " ".join(str(copy) for copy in kept))
            totals.append(len(kept))
            for owner in copies:
                if owner.poll() is None:
                    owner.kill()
                owner.wait()
        with open(errors_path, errors="replace") as error_file:
            missed = [line for line in error_file.read().splitlines() if "missed" in line.lower()]
        for line in missed[-5:]:
            print("log: " + line.strip())
        print("kept per round: %s" % " ".join(str(total) for total in totals))
    finally:
        for process in busy:
            process.kill()
        app.send_signal(signal.SIGTERM)
        app.wait(timeout=60)
        window_manager.terminate()
        window_manager.wait()
        session.__exit__()


if __name__ == "__main__":
    main()
