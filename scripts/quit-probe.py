#!/usr/bin/python3
"""Quits tavlo-app again and again while its background work is pending, and checks each exit.

Fills a library of FILL clips through the tool once, then runs ROUNDS rounds on a fresh copy of it
without its relevance sidecar and with the marker of an unclean run, so that each launch rebuilds
the sidecar and checks the library in the background. Each round waits for the launch, lets the
application run a random moment of up to DELAY seconds, sends SIGTERM and checks that it exits with
status 0 and without a sanitizer report. Prints the failing rounds and the totals.

    scripts/quit-probe.py --app build/test/bin/tavlo-app --tool build/test/bin/tavlo --rounds 200
    scripts/quit-probe.py ... --pin "taskset -c 10,11"     # beside busy processes on those cores
"""
import argparse
import os
import random
import shlex
import shutil
import subprocess
import sys
import time

from desktop_session import DesktopSession


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.02)
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--rounds", type=int, default=200)
    parser.add_argument("--fill", type=int, default=1500)
    parser.add_argument("--delay", type=float, default=3.0)
    parser.add_argument("--pin", default="", help="a command the application runs under, such as taskset")
    arguments = parser.parse_args()

    session = DesktopSession("tavlo-quit-probe-")
    environment = dict(session.environment, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    filled = os.path.join(session.folder, "filled")
    app = subprocess.Popen([arguments.app, "--data-dir", filled, "--skip-onboarding"], env=environment,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not wait_for(lambda: os.path.exists(os.path.join(filled, "launch.txt")), 120):
        raise SystemExit("the application did not launch to be filled")
    for index in range(arguments.fill):
        subprocess.run([arguments.tool, "--data-dir", filled, "push", "clip %d of the history, alpha beta gamma %d" % (index, index * 7)],
                       env=environment, capture_output=True)
    app.terminate()
    app.wait()
    os.remove(os.path.join(filled, "launch.txt"))

    failed = 0
    for round_number in range(arguments.rounds):
        data = os.path.join(session.folder, "round")
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(filled, data)
        shutil.rmtree(os.path.join(data, "Support", "Tavlo.sqlite-relevance"), ignore_errors=True)
        open(os.path.join(data, "Support", ".running"), "w").close()
        errors = os.path.join(session.folder, "round.err")
        with open(errors, "w") as error_file:
            app = subprocess.Popen(shlex.split(arguments.pin) + [arguments.app, "--data-dir", data, "--skip-onboarding"],
                                   env=environment, stdout=subprocess.DEVNULL, stderr=error_file)
            launched = wait_for(lambda: os.path.exists(os.path.join(data, "launch.txt")) or app.poll() is not None, 120)
            time.sleep(random.uniform(0, arguments.delay))
            app.terminate()
            status = app.wait(timeout=120)
        with open(errors, errors="replace") as error_file:
            log = error_file.read()
        reports = [line for line in log.splitlines() if "runtime error" in line or "Sanitizer" in line]
        if status != 0 or reports or not launched or "Tavlo quit cleanly" not in log:
            failed += 1
            shutil.copy(errors, os.path.join(os.getcwd(), "quit-probe-round-%d.err" % round_number))
            print("round %d: status %s, %s" % (round_number, status, reports[:2] or "no clean quit"), flush=True)
    print("%d passed, %d failed" % (arguments.rounds - failed, failed))
    session.__exit__()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
