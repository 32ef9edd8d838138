#!/usr/bin/python3
"""The write-ahead log's size while tavlo-app takes a long run of copies.

Starts a private Xvfb and session bus, an isolated tavlo-app on a fresh data folder, and a burst
of COUNT copies SPACING milliseconds apart on the CLIPBOARD (tests/TestSupport/burst_owner.py);
samples the size of Tavlo.sqlite-wal and Tavlo.sqlite every INTERVAL seconds, prints one line per
sample and the largest log seen, and how many copies the library kept.

    scripts/measure-log-under-copies.py --app build/release/src/Tavlo/tavlo-app --count 20000 --spacing-ms 14
"""
import argparse
import os
import signal
import sqlite3
import subprocess
import sys
import time

from desktop_session import DesktopSession

here = os.path.dirname(os.path.abspath(__file__))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--count", type=int, default=20000)
    parser.add_argument("--spacing-ms", type=int, default=14)
    parser.add_argument("--interval", type=float, default=10.0)
    arguments = parser.parse_args()

    session = DesktopSession("tavlo-log-")
    folder = session.folder
    environment = session.environment
    display = session.display
    data = os.path.join(folder, "D")
    library = os.path.join(data, "Support", "Tavlo.sqlite")
    app = subprocess.Popen([arguments.app, "--data-dir", data, "--skip-onboarding"], env=environment,
                           stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "app.err"), "w"))
    while not os.path.exists(os.path.join(data, "launch.txt")):
        time.sleep(0.2)
    burst = subprocess.Popen([sys.executable, os.path.join(here, "..", "tests", "TestSupport", "burst_owner.py"),
                              "--display", display, "--selection", "CLIPBOARD", "--text", "logged copy",
                              "--count", str(arguments.count), "--spacing-ms", str(arguments.spacing_ms)], env=environment)
    started = time.monotonic()
    largest = 0
    print("seconds\tlog_bytes\tlibrary_bytes")
    while True:
        done = burst.poll() is not None
        log = os.path.getsize(library + "-wal") if os.path.exists(library + "-wal") else 0
        largest = max(largest, log)
        print("%.0f\t%d\t%d" % (time.monotonic() - started, log, os.path.getsize(library)), flush=True)
        if done:
            break
        time.sleep(arguments.interval)
    time.sleep(5)
    kept = sqlite3.connect("file:%s?mode=ro" % library, uri=True).execute(
        "SELECT count(*) FROM clip WHERE preview_text LIKE 'logged copy %'").fetchone()[0]
    print("largest log: %d bytes; copies kept: %d of %d" % (largest, kept, arguments.count))
    app.send_signal(signal.SIGTERM)
    app.wait(timeout=60)
    session.__exit__()


if __name__ == "__main__":
    main()
