#!/usr/bin/python3
"""Start to ready, and the command-line tool's calls in the first seconds after, of several builds
of tavlo-app and of CopyQ, in alternating rounds on the same pinned cores.

Each round starts every program once, in turn, on a fresh data folder (or a copy of LIBRARY) under
one private Xvfb and session bus. Tavlo's start to ready is its own figure ("Tavlo is running N ms
after process start", measured from the kernel's start time of the process, so the dynamic loader's
work before `main` counts; when `main` began is printed beside it). CopyQ logs no such figure: its start to ready is the time from spawning
it until `copyq count` first answers, less the median time `copyq count` takes once it runs, polled
every 2 ms. The same outside figure is printed for Tavlo (`tavlo ping`), so the two can be compared
both ways. Then, for Tavlo only, `tavlo history --limit 1` is called back to back for WINDOW seconds
(spawn to exit, as a user's script sees it) and each call's time is kept.

    scripts/measure-launch-rounds.py --app before=/tmp/before/bin/tavlo-app --app after=build/release/bin/tavlo-app \\
        --copyq /usr/bin/copyq --cores 4,5 --rounds 10
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import DesktopSession  # noqa: E402

RUNNING = re.compile(r"Tavlo is running (\d+) ms after process start")
# When `main` began: what the dynamic loader took before it.
MAIN = re.compile(r"Launch phases \(ms since process start\): main (\d+)")


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def spread(values):
    return "%.1f ms, %.1f–%.1f, p95 %.1f" % (statistics.mean(values), min(values), max(values), percentile(values, 0.95))


def timed(command, environment):
    began = time.perf_counter()
    code = subprocess.run(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    return code, time.perf_counter() - began


def first_answer(command, environment, started, seconds=60):
    """Seconds from `started` until `command` first succeeds, less the command's own settled time."""
    deadline = started + seconds
    while time.perf_counter() < deadline:
        code, _ = timed(command, environment)
        if code == 0:
            answered = time.perf_counter()
            settled = statistics.median(timed(command, environment)[1] for _ in range(9))
            return answered - started - settled
        time.sleep(0.002)
    raise RuntimeError("%s did not answer within %d s" % (command[0], seconds))


class Tavlo:
    def __init__(self, program, session, arguments):
        self.program = program
        self.environment = session.environment
        self.data = tempfile.mkdtemp(prefix="tavlo-launch-rounds-", dir=session.folder)
        self.tool = [os.path.join(os.path.dirname(program), "tavlo"), "--data-dir", self.data]
        self.errors = os.path.join(self.data, "app.err")
        if arguments.library:
            os.makedirs(os.path.join(self.data, "Support"), mode=0o700)
            copy = os.path.join(self.data, "Support", "Tavlo.sqlite")
            shutil.copyfile(arguments.library, copy)
            if os.path.isdir(arguments.library + "-relevance"):
                shutil.copytree(arguments.library + "-relevance", copy + "-relevance")

    def command(self):
        return [self.program, "--data-dir", self.data, "--skip-onboarding"]

    def client(self):
        return self.tool + ["ping"]

    def own_figure(self):
        """Start to ready and start to `main`, in milliseconds."""
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            with open(self.errors, errors="replace") as log:
                text = log.read()
            running, main = RUNNING.search(text), MAIN.search(text)
            if running and main:
                return float(running.group(1)), float(main.group(1))
            time.sleep(0.05)
        return None

    def tool_calls(self, started, window):
        calls = []
        while time.perf_counter() - started < window:
            code, seconds = timed(self.tool + ["history", "--limit", "1"], self.environment)
            if code != 0:
                raise RuntimeError("tavlo history failed; see " + self.errors)
            calls.append(seconds * 1000)
        return calls


class CopyQ:
    def __init__(self, program, session, arguments):
        self.program = program
        self.environment = dict(session.environment)
        home = tempfile.mkdtemp(prefix="copyq-launch-rounds-", dir=session.folder)
        for variable, folder in (("HOME", ""), ("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
                                 ("XDG_CACHE_HOME", ".cache")):
            self.environment[variable] = os.path.join(home, folder)
            os.makedirs(self.environment[variable], mode=0o700, exist_ok=True)
        self.errors = os.path.join(home, "copyq.err")

    def command(self):
        return [self.program]

    def client(self):
        return [self.program, "count"]

    def own_figure(self):
        return None

    def tool_calls(self, started, window):
        return []


def launch(kind, label, program, session, arguments, results):
    measured = kind(program, session, arguments)
    pinned = ["taskset", "-c", arguments.cores]
    started = time.perf_counter()
    process = subprocess.Popen(pinned + measured.command(), env=measured.environment, stdout=subprocess.DEVNULL,
                               stderr=open(measured.errors, "w"))
    try:
        outside = first_answer(pinned + measured.client(), measured.environment, started) * 1000
        own = measured.own_figure()
        calls = measured.tool_calls(started, arguments.window)
    finally:
        process.terminate()
        try:
            process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    entry = results.setdefault(label, {"own": [], "main": [], "outside": [], "calls": [], "call_p95": []})
    entry["outside"].append(outside)
    if own is not None:
        entry["own"].append(own[0])
        entry["main"].append(own[1])
    if calls:
        entry["calls"].extend(calls)
        entry["call_p95"].append(percentile(calls, 0.95))
    print("%-8s own %6s ms (main at %4s)  outside %6.1f ms  %s" % (label, "%.0f" % own[0] if own else "-",
                                                                  "%.0f" % own[1] if own else "-", outside,
                                                    "history p95 %.2f ms over %d calls" % (percentile(calls, 0.95), len(calls))
                                                    if calls else ""), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", required=True, action="append", help="LABEL=PATH of a tavlo-app; its tool lies beside it")
    parser.add_argument("--copyq", help="a CopyQ program, launched in every round as the peer")
    parser.add_argument("--library", help="a library each Tavlo launch starts on a copy of; an empty one when left out")
    parser.add_argument("--cores", default="4,5")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--window", type=float, default=20.0, help="seconds after spawning in which the tool is timed")
    arguments = parser.parse_args()
    programs = []
    for given in arguments.app:
        label, _, path = given.rpartition("=")
        programs.append((Tavlo, label or path, os.path.abspath(path)))
    if arguments.copyq:
        programs.append((CopyQ, "copyq", arguments.copyq))
    results = {}
    with DesktopSession("tavlo-launch-rounds-") as session:
        manager = subprocess.Popen(["openbox"], env=session.environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            for number in range(arguments.rounds):
                print("round %d, load average %s" % (number + 1, " ".join(open("/proc/loadavg").read().split()[:3])), flush=True)
                for kind, label, program in programs:
                    launch(kind, label, program, session, arguments, results)
        finally:
            manager.terminate()
            manager.wait()
    print("\nover %d rounds on cores %s (mean, min–max, p95):" % (arguments.rounds, arguments.cores))
    for label, entry in results.items():
        for figure, name in (("outside", "outside"), ("own", "own"), ("main", "main at")):
            if entry[figure]:
                print("%-8s %-8s %s" % (label, name, spread(entry[figure])))
    print("\nmedians over %d rounds on cores %s:" % (arguments.rounds, arguments.cores))
    for label, entry in results.items():
        line = "%-8s start to ready: own %s (main at %s), outside %.1f ms" % (
            label, "%.0f ms" % statistics.median(entry["own"]) if entry["own"] else "-",
            "%.0f ms" % statistics.median(entry["main"]) if entry["main"] else "-", statistics.median(entry["outside"]))
        if entry["calls"]:
            line += "; history p50 %.2f, p95 over all calls %.2f ms (per round %.2f–%.2f)" % (
                percentile(entry["calls"], 0.50), percentile(entry["calls"], 0.95), min(entry["call_p95"]), max(entry["call_p95"]))
        print(line)


if __name__ == "__main__":
    main()
