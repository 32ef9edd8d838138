#!/usr/bin/python3
"""A launch of the real tavlo-app on a copy of a library: its launch phases and the write-ahead log's size.

Copies LIBRARY (and its relevance folder beside it) into a fresh isolated data folder, starts tavlo-app
under a private Xvfb, session bus and openbox, and samples the log's size every INTERVAL seconds for
SECONDS seconds (or until the launch and the sealing at launch are both done and the log has been
quiet for QUIET seconds; a launch with nothing to seal runs the whole SECONDS). Prints one line per sample, then the launch's lines of the log: the launch
phases and "Sealed or opened".

    scripts/measure-launch.py --app build/release/bin/tavlo-app \\
        --library build/release/bench-cache/search-library-r2-1000000.sqlite

With --stacks N the application's threads are dumped through gdb every N seconds into the folder
named by --keep (for finding what a slow phase waits for).
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

from desktop_session import DesktopSession

LAUNCH_LINES = ("Launch phases", "Sealed or opened", "Tavlo is running", "deferred", "error", "fault")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--library", required=True)
    parser.add_argument("--interval", type=float, default=2.0)
    parser.add_argument("--seconds", type=float, default=240.0)
    parser.add_argument("--quiet", type=float, default=20.0, help="seconds of an unchanged log after the launch that end the run")
    parser.add_argument("--stacks", type=float, default=0.0)
    parser.add_argument("--keep", help="a folder for the log and the stacks")
    arguments = parser.parse_args()

    session = DesktopSession("tavlo-launch-")
    manager = subprocess.Popen(["openbox"], env=session.environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    data = os.path.join(session.folder, "D")
    support = os.path.join(data, "Support")
    os.makedirs(support, mode=0o700)
    library = os.path.join(support, "Tavlo.sqlite")
    shutil.copyfile(arguments.library, library)
    if os.path.isdir(arguments.library + "-relevance"):
        shutil.copytree(arguments.library + "-relevance", library + "-relevance")
    errors = os.path.join(session.folder, "app.err")
    started = time.monotonic()
    app = subprocess.Popen([arguments.app, "--data-dir", data, "--skip-onboarding"], env=session.environment,
                           stdout=subprocess.DEVNULL, stderr=open(errors, "w"))
    peak = 0
    last_change = started
    last_size = -1
    next_stacks = arguments.stacks
    try:
        while time.monotonic() - started < arguments.seconds:
            time.sleep(arguments.interval)
            elapsed = time.monotonic() - started
            try:
                size = os.path.getsize(library + "-wal")
            except OSError:
                size = 0
            peak = max(peak, size)
            if size != last_size:
                last_size, last_change = size, time.monotonic()
            running = os.path.exists(os.path.join(data, "launch.txt"))
            print("%6.1f s log %7.1f MB (peak %7.1f MB) running=%s" % (elapsed, size / 1e6, peak / 1e6, running), flush=True)
            if arguments.stacks and arguments.keep and elapsed >= next_stacks:
                next_stacks += arguments.stacks
                with open(os.path.join(arguments.keep, "stacks-%03d.txt" % elapsed), "w") as out:
                    subprocess.run(["gdb", "-p", str(app.pid), "-batch", "-ex", "thread apply all bt 30"],
                                   stdout=out, stderr=subprocess.DEVNULL)
            with open(errors, errors="replace") as log:
                text = log.read()
            if running and "Sealed or opened" in text and time.monotonic() - last_change >= arguments.quiet:
                break
    finally:
        app.send_signal(signal.SIGTERM)
        try:
            app.wait(timeout=180)
        except subprocess.TimeoutExpired:
            app.kill()
        with open(errors, errors="replace") as log:
            for line in log:
                if any(key in line for key in LAUNCH_LINES):
                    print(line.rstrip()[:400])
        if arguments.keep:
            shutil.copyfile(errors, os.path.join(arguments.keep, "app.err"))
        manager.terminate()
        manager.wait()
        session.__exit__()


if __name__ == "__main__":
    sys.exit(main())
