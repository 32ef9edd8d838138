#!/usr/bin/python3
"""The resident memory of tavlo-app while it captures one large list of files, and after.

Lists COUNT files of a folder that does not exist (files that exist would also be thumbnailed, which
is not what is measured here), starts a private Xvfb and session bus and an
isolated tavlo-app on an empty data folder, and once it has launched puts the files' text/uri-list
on the CLIPBOARD through xclip, as a file manager does when the user copies them. Samples the
application's resident set every INTERVAL seconds from before the copy until HOLD seconds after the
clip is stored, and prints the list's size, the resident set before the copy, its peak (VmHWM), the
seconds until the clip was stored and the resident set HOLD seconds after, in MiB.

    scripts/measure-file-list-memory.py --app build/release/bin/tavlo-app --count 200000

With --under "heaptrack -o FILE" the application runs under that command (the samples are then the
wrapper's, and only the trace counts).
"""
import argparse
import os
import shlex
import shutil
import sqlite3
import subprocess
import sys
import time

from desktop_session import DesktopSession


def status_kib(pid, field):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def stored_files(library):
    try:
        connection = sqlite3.connect("file:%s?mode=ro" % library, uri=True, timeout=1)
        try:
            return connection.execute("SELECT count(*) FROM file_ref").fetchone()[0]
        finally:
            connection.close()
    except sqlite3.Error:
        return 0


def application_pid(wrapper, under):
    """The application's own process: the wrapper's child when it runs under one."""
    if not under:
        return wrapper.pid
    for _ in range(600):
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open("/proc/%s/stat" % entry) as stat:
                        fields = stat.read().rsplit(")", 1)[1].split()
                    with open("/proc/%s/cmdline" % entry, "rb") as cmdline:
                        program = cmdline.read().split(b"\0")[0]
                except OSError:
                    continue
                if program.endswith(b"tavlo-app") and int(entry) != wrapper.pid:
                    return int(entry)
        time.sleep(0.1)
    raise SystemExit("the application did not start under the wrapper")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--count", type=int, default=200000)
    parser.add_argument("--interval", type=float, default=0.2)
    parser.add_argument("--hold", type=float, default=60.0)
    parser.add_argument("--under", default="")
    arguments = parser.parse_args()

    session = DesktopSession("tavlo-file-list-")
    data = os.path.join(session.folder, "D")
    files = os.path.join(session.folder, "copied files")
    lines = ["file://" + os.path.join(files, "file-%06d.txt" % index).replace(" ", "%20") for index in range(arguments.count)]
    uri_list = ("\r\n".join(lines) + "\r\n").encode()
    library = os.path.join(data, "Support", "Tavlo.sqlite")
    app = subprocess.Popen(shlex.split(arguments.under) + [arguments.app, "--data-dir", data, "--skip-onboarding"],
                           env=session.environment, stdout=subprocess.DEVNULL, stderr=open(os.path.join(session.folder, "app.err"), "w"))
    try:
        while not os.path.exists(os.path.join(data, "launch.txt")):
            if app.poll() is not None:
                raise SystemExit("the application ended before its launch")
            time.sleep(0.1)
        pid = application_pid(app, arguments.under)
        time.sleep(3)
        before = status_kib(pid, "VmRSS")
        started = time.monotonic()
        subprocess.run(["xclip", "-selection", "clipboard", "-t", "text/uri-list", "-i"], input=uri_list,
                       env=session.environment, check=True)
        stored_after = None
        samples = []
        while True:
            now = time.monotonic() - started
            samples.append((now, status_kib(pid, "VmRSS")))
            if stored_after is None and stored_files(library) >= arguments.count:
                stored_after = now
            if stored_after is not None and now >= stored_after + arguments.hold:
                break
            if stored_after is None and now > 600:
                break
            time.sleep(arguments.interval)
        peak = status_kib(pid, "VmHWM")
        print("list\t%.1f MiB (%d files)" % (len(uri_list) / 1048576, arguments.count))
        print("before the copy\t%.1f MiB" % (before / 1024))
        print("peak (VmHWM)\t%.1f MiB" % (peak / 1024))
        print("stored after\t%s s" % ("%.1f" % stored_after if stored_after is not None else "never"))
        print("%.0f s after it was stored\t%.1f MiB" % (arguments.hold, samples[-1][1] / 1024))
        for seconds, kib in samples[:: max(1, len(samples) // 30)]:
            print("  %6.1f s\t%7.1f MiB" % (seconds, kib / 1024), file=sys.stderr)
    finally:
        if app.poll() is not None:
            print("the application ended with status %s:\n%s" % (app.returncode, open(os.path.join(session.folder, "app.err")).read()[-3000:]))
        app.terminate()
        app.wait()
        session.__exit__()
        shutil.rmtree(session.folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
