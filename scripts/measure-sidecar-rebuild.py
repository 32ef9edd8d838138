#!/usr/bin/python3
"""What a first launch on a library without its relevance sidecar costs tavlo-app.

Copies LIBRARY (without its sidecar) into a fresh isolated data folder, starts tavlo-app under a
private Xvfb and session bus, and follows the rebuild of the sidecar in the background until it
is in place: wall time from the launch, CPU time the process spent meanwhile (and its share of
one core), the process's peak resident memory (VmHWM), and the scratch space the rebuild used.

    scripts/measure-sidecar-rebuild.py --app build/release/bin/tavlo-app \\
        --library build/release/bench-cache/search-1000000.sqlite
"""
import argparse
import os
import shutil
import signal
import subprocess
import time

from desktop_session import DesktopSession


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def folder_bytes(folder):
    total = 0
    for root, _, files in os.walk(folder):
        for name in files:
            try:
                total += os.path.getsize(os.path.join(root, name))
            except OSError:
                pass
    return total


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--library", required=True)
    parser.add_argument("--interval", type=float, default=0.5)
    arguments = parser.parse_args()

    session = DesktopSession("tavlo-sidecar-")
    data = os.path.join(session.folder, "D")
    support = os.path.join(data, "Support")
    os.makedirs(support)
    library = os.path.join(support, "Tavlo.sqlite")
    shutil.copyfile(arguments.library, library)
    sidecar = library + "-relevance"
    scratch = [sidecar + ".rebuilding", sidecar + ".runs"]

    started = time.monotonic()
    app = subprocess.Popen([arguments.app, "--data-dir", data, "--skip-onboarding"], env=session.environment,
                           stdout=subprocess.DEVNULL, stderr=open(os.path.join(session.folder, "app.err"), "w"))
    launched = None
    seen_rebuilding = False
    most_scratch = 0
    print("seconds\tcpu_s\tpeak_MiB\tscratch_MiB", flush=True)
    last_print = 0.0
    while app.poll() is None:
        now = time.monotonic() - started
        if launched is None and os.path.exists(os.path.join(data, "launch.txt")):
            launched = now
        rebuilding = any(os.path.exists(folder) for folder in scratch)
        seen_rebuilding = seen_rebuilding or rebuilding
        used = sum(folder_bytes(folder) for folder in scratch)
        most_scratch = max(most_scratch, used)
        if now - last_print >= 10:
            last_print = now
            print("%.0f\t%.1f\t%.0f\t%.0f" % (now, cpu_seconds(app.pid), peak_kib(app.pid) / 1024, used / 2**20), flush=True)
        if seen_rebuilding and not rebuilding and os.path.isdir(sidecar):
            break
        time.sleep(arguments.interval)
    elapsed = time.monotonic() - started
    cpu = cpu_seconds(app.pid)
    peak = peak_kib(app.pid)
    print("launched after %.1f s; sidecar in place after %.1f s; CPU %.1f s (%.0f %% of one core); "
          "peak resident %.0f MiB; scratch at most %.0f MiB; sidecar %.0f MiB"
          % (launched or -1, elapsed, cpu, 100 * cpu / elapsed, peak / 1024, most_scratch / 2**20,
             folder_bytes(sidecar) / 2**20), flush=True)
    app.send_signal(signal.SIGTERM)
    app.wait(timeout=120)
    session.__exit__()
    shutil.rmtree(session.folder, ignore_errors=True)


if __name__ == "__main__":
    main()
