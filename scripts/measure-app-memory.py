#!/usr/bin/python3
"""The resident memory of a running tavlo-app, sampled through launch, maintenance, searches and copies.

Starts a private Xvfb and session bus and an isolated tavlo-app on a data folder of its own (a copy
of LIBRARY when given, else empty). Samples the application's resident set and proportional set
every INTERVAL seconds while it launches and runs its first maintenance pass (until SETTLE seconds
after launch), while it takes one copy of a LARGE_COPY_BYTES text through xclip when asked (its peak
is what one large copy costs), while it opens the panel on each query of --query in turn, and, with
the panel closed again, while it takes COUNT copies SPACING milliseconds apart on the CLIPBOARD
(tests/TestSupport/burst_owner.py). Then it lets the application rest IDLE seconds and breaks the idle proportional set down by what is mapped
(heap, Qt, ICU, Tesseract, image libraries, fonts, the library file, the rest).

Prints one line per sample, the largest resident set seen and the idle breakdown, in MiB.

    scripts/measure-app-memory.py --app build/release/src/Tavlo/tavlo-app --tool build/release/src/TavloTool/tavlo \\
        --library build/release/bench-cache/library-1000000.sqlite --count 10000 --spacing-ms 14

With --under "heaptrack -o FILE" the application runs under that command (the samples are then the
wrapper's, and only the trace counts).
"""
import argparse
import os
import shlex
import shutil
import signal
import subprocess
import sys
import threading
import time

from desktop_session import DesktopSession
from Xlib import X, display as xdisplay

here = os.path.dirname(os.path.abspath(__file__))

DEFAULT_QUERIES = ["d", "dep", "zephyrine", "type:text", "sort:relevance deploy"]

# What a mapping's path says it is, first match wins; anonymous mappings count as heap.
GROUPS = [
    ("Qt", ("libQt6",)),
    ("ICU", ("libicu",)),
    ("Tesseract", ("libtesseract", "liblept", ".traineddata")),
    ("image libraries", ("libvips", "libheif", "libpng", "libjpeg", "libwebp", "libtiff", "libgif", "libexif",
                         "libde265", "libx265", "libaom", "libdav1d", "libopenjp", "libspng", "libcairo",
                         "libpixman", "libpoppler", "librsvg", "libgdk_pixbuf", "libImath", "libOpenEXR",
                         "libcfitsio", "libmatio", "libfftw", "libhwy", "libjxl", "libcgif", "liblcms",
                         "libimagequant", "libarchive", "libgsf", "libOpenEXR", "libraw")),
    ("fonts", (".ttf", ".otf", ".ttc", ".pcf", "fontconfig", "libfreetype", "libharfbuzz")),
    ("SQLite library file", ("Tavlo.sqlite",)),
    ("SQLite code", ("libsqlite",)),
    ("libcrypto and libssl", ("libcrypto", "libssl")),
    ("Xapian", ("libxapian",)),
    ("C++ and C runtime", ("libstdc++", "libc.so", "libm.so", "ld-linux", "libgcc_s")),
    ("tavlo-app itself", ("tavlo-app",)),
]


def panel_shown(display):
    """Whether a window of the application's panel is mapped."""
    connection = xdisplay.Display(display)
    try:
        for window in connection.screen().root.query_tree().children:
            names = window.get_wm_class() or ()
            if "com.pemtar.Tavlo" in names and window.get_attributes().map_state == X.IsViewable:
                return True
        return False
    finally:
        connection.close()


def close_panel(session):
    """Presses Escape until the panel is gone: the first presses only clear its query."""
    for _ in range(5):
        if not panel_shown(session.display):
            return
        subprocess.run(["xdotool", "key", "Escape"], env=session.environment)
        deadline = time.monotonic() + 2
        while panel_shown(session.display) and time.monotonic() < deadline:
            time.sleep(0.05)
    raise RuntimeError("the panel stayed open after five presses of Escape")


def kilobytes(pid, field, source="status"):
    try:
        with open("/proc/%d/%s" % (pid, source)) as lines:
            for line in lines:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except FileNotFoundError:
        pass
    return 0


def breakdown(pid):
    """Proportional set by group, in kB, from /proc/PID/smaps."""
    totals = {}
    name = None
    with open("/proc/%d/smaps" % pid) as lines:
        for line in lines:
            parts = line.split()
            if len(parts) >= 5 and "-" in parts[0] and ":" not in parts[0]:
                path = parts[5] if len(parts) >= 6 else ""
                name = "heap and anonymous"
                if path and not path.startswith("["):
                    name = next((group for group, keys in GROUPS if any(key in path for key in keys)), "other files")
                elif path.startswith("[stack"):
                    name = "stacks"
            elif parts and parts[0] == "Pss:" and name is not None:
                totals[name] = totals.get(name, 0) + int(parts[1])
    return totals


class Sampler(threading.Thread):
    def __init__(self, pid, interval, started):
        super().__init__(daemon=True)
        self.pid = pid
        self.interval = interval
        self.started = started
        self.phase = "launch"
        self.largest = (0, 0.0, "")
        self.stopping = threading.Event()

    def run(self):
        print("seconds\tphase\trss_MiB\tpss_MiB", flush=True)
        while not self.stopping.is_set():
            rss = kilobytes(self.pid, "VmRSS")
            pss = kilobytes(self.pid, "Pss", "smaps_rollup")
            seconds = time.monotonic() - self.started
            print("%.0f\t%s\t%.1f\t%.1f" % (seconds, self.phase, rss / 1024, pss / 1024), flush=True)
            if rss > self.largest[0]:
                self.largest = (rss, seconds, self.phase)
            self.stopping.wait(self.interval)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--library", help="a library to copy in; an empty one when left out")
    parser.add_argument("--count", type=int, default=10000)
    parser.add_argument("--spacing-ms", type=int, default=14)
    parser.add_argument("--interval", type=float, default=2.0)
    parser.add_argument("--settle", type=float, default=75.0, help="seconds after launch before the searches")
    parser.add_argument("--idle", type=float, default=90.0)
    parser.add_argument("--query", action="append", help="a query the panel opens on; the five shapes by default")
    parser.add_argument("--large-copy-bytes", type=int, default=0, help="copy a text of this many bytes before the searches")
    parser.add_argument("--large-copy-seconds", type=float, default=30.0, help="how long the large copy's phase is sampled")
    parser.add_argument("--under", default="", help="a command the application runs under, such as heaptrack")
    arguments = parser.parse_args()

    session = DesktopSession("tavlo-memory-")
    environment = session.environment
    data = os.path.join(session.folder, "D")
    os.makedirs(os.path.join(data, "Support"), mode=0o700)
    if arguments.library:
        copy = os.path.join(data, "Support", "Tavlo.sqlite")
        shutil.copyfile(arguments.library, copy)
        # The relevance index beside it, as a user's library has it: without, the launch rebuilds
        # it (minutes at a million clips) and the trace measures that rebuild instead.
        sidecar = arguments.library + "-relevance"
        if os.path.isdir(sidecar):
            shutil.copytree(sidecar, copy + "-relevance")
    started = time.monotonic()
    app = subprocess.Popen(shlex.split(arguments.under) + [arguments.app, "--data-dir", data, "--skip-onboarding"], env=environment,
                           stdout=subprocess.DEVNULL, stderr=open(os.path.join(session.folder, "app.err"), "w"))
    sampler = Sampler(app.pid, arguments.interval, started)
    sampler.start()
    try:
        while not os.path.exists(os.path.join(data, "launch.txt")):
            time.sleep(0.2)
        sampler.phase = "maintenance"
        time.sleep(max(0.0, arguments.settle - (time.monotonic() - started)))
        tool = [arguments.tool, "--data-dir", data]
        if arguments.large_copy_bytes:
            large = os.path.join(session.folder, "large.txt")
            line = b"a large copy of text, one line of many " * 2 + b"\n"
            with open(large, "wb") as out:
                out.write((line * (arguments.large_copy_bytes // len(line) + 1))[:arguments.large_copy_bytes])
            sampler.phase = "large_copy"
            subprocess.run(["xclip", "-selection", "clipboard", "-i", large], env=environment)
            time.sleep(arguments.large_copy_seconds)
        for query in arguments.query or DEFAULT_QUERIES:
            sampler.phase = "search " + query.replace(" ", "_")
            subprocess.run(tool + ["open"] + query.split(), env=environment, stdout=subprocess.DEVNULL)
            time.sleep(6)
        # Copies arrive with the panel closed, as they do while the user works elsewhere.
        close_panel(session)
        sampler.phase = "copies"
        subprocess.run([sys.executable, os.path.join(here, "..", "tests", "TestSupport", "burst_owner.py"),
                        "--display", session.display, "--selection", "CLIPBOARD", "--text", "measured copy",
                        "--count", str(arguments.count), "--spacing-ms", str(arguments.spacing_ms)], env=environment)
        sampler.phase = "idle"
        time.sleep(arguments.idle)
        sampler.stopping.set()
        sampler.join()
        rss, seconds, phase = sampler.largest
        print("largest resident set: %.1f MiB at %.0f s (%s)" % (rss / 1024, seconds, phase))
        # Between two samples a copy's peak may come and go: the kernel's own high-water mark has it.
        print("peak resident set since launch: %.1f MiB" % (kilobytes(app.pid, "VmHWM") / 1024))
        groups = breakdown(app.pid)
        print("idle PSS %.1f MiB:" % (sum(groups.values()) / 1024))
        for group, size in sorted(groups.items(), key=lambda item: -item[1]):
            print("  %-22s %6.1f" % (group, size / 1024))
    finally:
        sampler.stopping.set()
        app.send_signal(signal.SIGTERM)
        try:
            app.wait(timeout=60)
        except subprocess.TimeoutExpired:
            app.kill()
        session.__exit__()
        shutil.rmtree(session.folder, ignore_errors=True)


if __name__ == "__main__":
    main()
