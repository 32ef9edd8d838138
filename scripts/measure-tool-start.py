#!/usr/bin/env python3
"""The command-line tool's time from spawn to exit against a running tavlo-app, under hyperfine.

Starts a private Xvfb and session bus and an isolated tavlo-app on a fresh data folder, waits until
it answers, adds one clip, then has hyperfine run each command of each tool given (two builds, say,
before and after a change, in the same run) without a shell and prints p50 and p95 in milliseconds
with the load average beside them. Both programs run on the given cores, so two runs on a busy
machine compare only when their load averages do.

    scripts/measure-tool-start.py --app build/release/src/Tavlo/tavlo-app --tool build/release/src/TavloTool/tavlo \\
        --cores 12,13
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import DesktopSession  # noqa: E402

COMMANDS = (["ping"], ["history", "--limit", "1"])


def percentile(times, fraction):
    ordered = sorted(times)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def wait_until_answering(tool, environment, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if subprocess.run(tool + ["ping"], env=environment, capture_output=True).returncode == 0:
            return
        time.sleep(0.2)
    sys.exit("tavlo-app did not answer the tool within %d s" % seconds)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", required=True)
    parser.add_argument("--tool", required=True, action="append", help="a tool to time; may be given again")
    parser.add_argument("--cores", default="12,13")
    parser.add_argument("--runs", type=int, default=1000)
    arguments = parser.parse_args()
    pinned = ["taskset", "-c", arguments.cores]
    with DesktopSession() as session:
        data = tempfile.mkdtemp(prefix="tavlo-tool-start-")
        app = subprocess.Popen(pinned + [arguments.app, "--data-dir", data, "--skip-onboarding"], env=session.environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            tools = [[os.path.abspath(path), "--data-dir", data] for path in arguments.tool]
            wait_until_answering(tools[0], session.environment)
            subprocess.run(tools[0] + ["push", "one clip"], env=session.environment, check=True, capture_output=True)
            for tool, command in ((tool, command) for command in COMMANDS for tool in tools):
                report = os.path.join(data, "hyperfine.json")
                subprocess.run(pinned + ["hyperfine", "-N", "--warmup", "50", "--runs", str(arguments.runs),
                                         "--export-json", report, " ".join(tool + command)],
                               env=session.environment, check=True, stdout=subprocess.DEVNULL)
                with open(report) as file:
                    times = json.load(file)["results"][0]["times"]
                load = open("/proc/loadavg").read().split()[:3]
                print("%s %-18s p50 %.2f ms  p95 %.2f ms  (%d runs, load average %s)"
                      % (tool[0], " ".join(command), 1000 * percentile(times, 0.5), 1000 * percentile(times, 0.95), len(times),
                         " ".join(load)))
        finally:
            app.terminate()
            app.wait(timeout=30)
            shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
