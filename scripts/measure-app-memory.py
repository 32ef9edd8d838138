#!/usr/bin/python3
"""The resident memory of a running tavlo-app and of every process it runs (its media helpers),
sampled through launch, maintenance, searches and copies, for one build or several in one run.

For each --app, starts a private Xvfb and session bus and an isolated tavlo-app on a data folder of
its own (a copy of LIBRARY when given, else empty). Samples every INTERVAL seconds, while it launches
and runs its first maintenance pass (until SETTLE seconds after launch), while it takes PICTURES
pictures through xclip (each thumbnailed and read for text), while it takes one copy
of a LARGE_COPY_BYTES text through xclip when asked, while it opens the panel on each query of
--query in turn, and, with the panel closed again, while it takes COUNT copies SPACING milliseconds
apart on the CLIPBOARD (tests/TestSupport/burst_owner.py). Then it lets the application rest IDLE
seconds, and breaks what is resident at rest down by what is mapped (heap, Qt, ICU, Tesseract,
image libraries, fonts, the library file, the rest).

Memory is counted as a peer is compared with: every resident page of all the processes once, however
many of them map it (not PSS, which sharing with the desktop lowers). Each sample also says how many
media helpers run; the run reports how long after the last picture the last helper ended.

Prints one line per sample, the largest resident set seen and the breakdown at rest, in MiB, per
build, and the builds side by side at the end.

    scripts/measure-app-memory.py --app before=build/before/bin/tavlo-app --app after=build/release/bin/tavlo-app \\
        --tool build/release/bin/tavlo --pictures 6 --count 10000 --spacing-ms 14

With --under "heaptrack -o FILE" the application runs under that command (the samples are then the
wrapper's and its children's, and only the trace counts).

With --copyq PATH, CopyQ is measured in the same run and counted the same way, as the peer: its
server and every process it runs, started on a configuration folder of its own that keeps as many
items as --count copies, through the same launch, settling, copies and rest (it has no panel
queries or pictures of ours: its main window is shown and hidden once in their place).

    scripts/measure-app-memory.py --app build/release/bin/tavlo-app --tool build/release/bin/tavlo \
        --copyq /usr/bin/copyq --count 10000 --spacing-ms 14
"""
import argparse
import os
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import threading
import time
import zlib

from desktop_session import DesktopSession
from Xlib import X, display as xdisplay

here = os.path.dirname(os.path.abspath(__file__))
PAGE = os.sysconf("SC_PAGE_SIZE")

DEFAULT_QUERIES = ["d", "dep", "zephyrine", "type:text", "sort:relevance deploy"]

# What a mapping's path says it is, first match wins; anonymous mappings count as heap.
GROUPS = [
    ("Qt", ("libQt6", "libQt5")),
    ("ICU", ("libicu",)),
    ("Tesseract", ("libtesseract", "liblept", ".traineddata")),
    ("image libraries", ("libvips", "libheif", "libpng", "libjpeg", "libwebp", "libtiff", "libgif", "libexif",
                         "libde265", "libx265", "libaom", "libdav1d", "libopenjp", "libspng", "libcairo",
                         "libpixman", "libpoppler", "librsvg", "libgdk_pixbuf", "libImath", "libOpenEXR",
                         "libcfitsio", "libmatio", "libfftw", "libhwy", "libjxl", "libcgif", "liblcms",
                         "libimagequant", "libarchive", "libgsf", "libOpenEXR", "libraw", "libzbar", "vips-modules")),
    ("fonts", (".ttf", ".otf", ".ttc", ".pcf", "fontconfig", "libfreetype", "libharfbuzz")),
    ("SQLite library file", ("Tavlo.sqlite",)),
    ("SQLite code", ("libsqlite",)),
    ("libcrypto and libssl", ("libcrypto", "libssl")),
    ("Xapian", ("libxapian",)),
    ("C++ and C runtime", ("libstdc++", "libc.so", "libm.so", "ld-linux", "libgcc_s")),
    ("tavlo-app itself", ("tavlo-app",)),
    ("media helper itself", ("tavlo-media-helper",)),
    ("copyq itself", ("/copyq",)),
]


def group_of(path):
    if not path or path.startswith("[anon") or path == "[heap]":
        return "heap and anonymous"
    if path.startswith("[stack"):
        return "stacks"
    if path.startswith("["):
        return "heap and anonymous"
    return next((group for group, keys in GROUPS if any(key in path for key in keys)), "other files")


def process_tree(root):
    """The process and all its descendants, by their parents in /proc."""
    parents = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            parents[int(name)] = int(fields[1])
        except (FileNotFoundError, ProcessLookupError, IndexError):
            continue
    tree = [root]
    for pid in tree:
        tree.extend(child for child, parent in parents.items() if parent == pid)
    return tree


def helpers_of(tree):
    count = 0
    for pid in tree:
        try:
            with open("/proc/%d/comm" % pid) as comm:
                count += comm.read().startswith("tavlo-media-hel")
        except FileNotFoundError:
            pass
    return count


def resident_pages(pids):
    """Every resident page of the processes once, by group: pages are told apart by their frame
    number (readable as root); without it, a file's page by its file and offset, and an anonymous
    one by its process and address."""
    owner = {}
    for pid in pids:
        try:
            count_pages(pid, owner)
        except (FileNotFoundError, ProcessLookupError, PermissionError):
            # Ended since the tree was read (a short-lived child): what it held is gone.
            continue
    totals = {}
    others = {}
    for group in owner.values():
        if isinstance(group, tuple):
            group, path = group
            others[path] = others.get(path, 0) + PAGE
        totals[group] = totals.get(group, 0) + PAGE
    return totals, others


def count_pages(pid, owner):
    """Adds the process's resident pages to `owner`, each under the group of its first mapping."""
    maps = open("/proc/%d/maps" % pid)
    pagemap = open("/proc/%d/pagemap" % pid, "rb")
    with maps, pagemap:
        for line in maps:
            parts = line.split()
            start, end = (int(value, 16) for value in parts[0].split("-"))
            path = parts[5] if len(parts) >= 6 else ""
            if path == "[vsyscall]":
                continue
            offset = int(parts[2], 16)
            group = group_of(path)
            if group == "other files":
                group = (group, path)
            pagemap.seek(start // PAGE * 8)
            data = pagemap.read((end - start) // PAGE * 8)
            for index, (entry,) in enumerate(struct.iter_unpack("<Q", data)):
                if not entry >> 63:
                    continue
                frame = entry & ((1 << 55) - 1)
                if frame:
                    key = frame
                elif entry >> 61 & 1 and path.startswith("/"):
                    key = (path, offset // PAGE + index)
                else:
                    key = (pid, start // PAGE + index)
                owner.setdefault(key, group)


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


def picture(path, number):
    """A PNG of 900 x 160 pixels, rows of dark blocks on white like lines of text, different for
    each number: each is thumbnailed and read for text anew."""
    width, height = 900, 160
    rows = []
    for y in range(height):
        row = bytearray(b"\xff" * width * 3)
        if 30 <= y % 60 <= 50:
            for x in range(20, width - 20):
                if (x // 14 + number + y // 60) % 5:
                    row[x * 3:x * 3 + 3] = b"\x10\x10\x10"
        rows.append(b"\0" + bytes(row))
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


class Sampler(threading.Thread):
    def __init__(self, pid, interval, started):
        super().__init__(daemon=True)
        self.pid = pid
        self.interval = interval
        self.started = started
        self.phase = "launch"
        self.largest = (0, 0.0, "")
        self.helpers_seen = None
        self.stopping = threading.Event()

    def run(self):
        print("seconds\tphase\tresident_MiB\thelpers", flush=True)
        while not self.stopping.is_set():
            tree = process_tree(self.pid)
            resident = sum(resident_pages(tree)[0].values())
            helpers = helpers_of(tree)
            seconds = time.monotonic() - self.started
            if helpers:
                self.helpers_seen = seconds
            print("%.0f\t%s\t%.1f\t%d" % (seconds, self.phase, resident / 2**20, helpers), flush=True)
            if resident > self.largest[0]:
                self.largest = (resident, seconds, self.phase)
            self.stopping.wait(self.interval)


class Tavlo:
    """An isolated tavlo-app on a data folder of its own, a copy of the library when given."""

    def __init__(self, program, session, arguments):
        self.program = program
        self.session = session
        self.arguments = arguments
        self.data = os.path.join(session.folder, "D")
        os.makedirs(os.path.join(self.data, "Support"), mode=0o700)
        if arguments.library:
            copy = os.path.join(self.data, "Support", "Tavlo.sqlite")
            shutil.copyfile(arguments.library, copy)
            # The relevance index beside it, as a user's library has it: without, the launch rebuilds
            # it (minutes at a million clips) and the trace measures that rebuild instead.
            sidecar = arguments.library + "-relevance"
            if os.path.isdir(sidecar):
                shutil.copytree(sidecar, copy + "-relevance")

    def start(self):
        return subprocess.Popen(shlex.split(self.arguments.under) + [self.program, "--data-dir", self.data, "--skip-onboarding"],
                                env=self.session.environment, stdout=subprocess.DEVNULL,
                                stderr=open(os.path.join(self.session.folder, "app.err"), "w"))

    def wait_until_running(self):
        while not os.path.exists(os.path.join(self.data, "launch.txt")):
            time.sleep(0.2)

    def use_panel(self, sampler):
        tool = [self.arguments.tool, "--data-dir", self.data]
        for query in self.arguments.query or DEFAULT_QUERIES:
            sampler.phase = "search " + query.replace(" ", "_")
            subprocess.run(tool + ["open"] + query.split(), env=self.session.environment, stdout=subprocess.DEVNULL)
            time.sleep(6)
        # Copies arrive with the panel closed, as they do while the user works elsewhere.
        close_panel(self.session)


class CopyQ:
    """The peer: a CopyQ server whose home and configuration are the session's own, keeping as many
    items as the run copies."""

    def __init__(self, program, session, arguments):
        self.program = program
        self.session = session
        self.environment = dict(session.environment)
        home = os.path.join(session.folder, "home")
        for variable, folder in (("HOME", ""), ("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
                                 ("XDG_CACHE_HOME", ".cache")):
            self.environment[variable] = os.path.join(home, folder)
            os.makedirs(self.environment[variable], mode=0o700, exist_ok=True)
        self.items = arguments.count

    def client(self, *command):
        return subprocess.run([self.program, *command], env=self.environment, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=30)

    def start(self):
        return subprocess.Popen([self.program], env=self.environment, stdout=subprocess.DEVNULL,
                                stderr=open(os.path.join(self.session.folder, "copyq.err"), "w"))

    def wait_until_running(self):
        while self.client("count").returncode != 0:
            time.sleep(0.2)
        if self.client("config", "maxitems", str(self.items)).returncode != 0:
            raise RuntimeError("CopyQ refused to keep %d items" % self.items)

    def use_panel(self, sampler):
        sampler.phase = "window"
        self.client("show")
        time.sleep(6)
        self.client("hide")


def measure(label, program, arguments, kind=Tavlo):
    print("== %s: %s" % (label, program), flush=True)
    session = DesktopSession("tavlo-memory-")
    environment = session.environment
    measured = kind(program, session, arguments)
    started = time.monotonic()
    app = measured.start()
    sampler = Sampler(app.pid, arguments.interval, started)
    sampler.start()
    try:
        measured.wait_until_running()
        sampler.phase = "maintenance"
        time.sleep(max(0.0, arguments.settle - (time.monotonic() - started)))
        last_picture = None
        if arguments.pictures and kind is Tavlo:
            sampler.phase = "pictures"
            for number in range(arguments.pictures):
                path = os.path.join(session.folder, "picture-%d.png" % number)
                picture(path, number)
                subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-i", path], env=environment)
                time.sleep(arguments.picture_seconds)
            last_picture = time.monotonic() - started
        if arguments.large_copy_bytes and kind is Tavlo:
            large = os.path.join(session.folder, "large.txt")
            line = b"a large copy of text, one line of many " * 2 + b"\n"
            with open(large, "wb") as out:
                out.write((line * (arguments.large_copy_bytes // len(line) + 1))[:arguments.large_copy_bytes])
            sampler.phase = "large_copy"
            subprocess.run(["xclip", "-selection", "clipboard", "-i", large], env=environment)
            time.sleep(arguments.large_copy_seconds)
        measured.use_panel(sampler)
        sampler.phase = "copies"
        subprocess.run([sys.executable, os.path.join(here, "..", "tests", "TestSupport", "burst_owner.py"),
                        "--display", session.display, "--selection", "CLIPBOARD", "--text", "measured copy",
                        "--count", str(arguments.count), "--spacing-ms", str(arguments.spacing_ms)], env=environment)
        sampler.phase = "idle"
        time.sleep(arguments.idle)
        sampler.stopping.set()
        sampler.join()
        tree = process_tree(app.pid)
        groups, others = resident_pages(tree)
        resident, seconds, phase = sampler.largest
        print("largest resident set of all processes: %.1f MiB at %.0f s (%s)" % (resident / 2**20, seconds, phase))
        if sampler.helpers_seen is None:
            print("no media helper ran")
        elif last_picture is not None:
            print("last media helper seen %.0f s after the last picture" % (sampler.helpers_seen - last_picture))
        print("at rest, %d process(es), %.1f MiB resident:" % (len(tree), sum(groups.values()) / 2**20))
        for group, size in sorted(groups.items(), key=lambda item: -item[1]):
            print("  %-22s %6.1f" % (group, size / 2**20))
        # The other files are many small libraries, or a few large mappings worth naming.
        for path, size in sorted(others.items(), key=lambda item: -item[1])[:8]:
            print("    %6.1f  %s" % (size / 2**20, path))
        return {"largest": resident, "rest": sum(groups.values()), "processes": len(tree), "groups": groups}
    finally:
        sampler.stopping.set()
        app.send_signal(signal.SIGTERM)
        try:
            app.wait(timeout=60)
        except subprocess.TimeoutExpired:
            app.kill()
        session.__exit__()
        shutil.rmtree(session.folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True, action="append", help="a tavlo-app to measure, as LABEL=PATH or PATH; several in turn")
    parser.add_argument("--tool", required=True)
    parser.add_argument("--library", help="a library to copy in; an empty one when left out")
    parser.add_argument("--count", type=int, default=10000)
    parser.add_argument("--spacing-ms", type=int, default=14)
    parser.add_argument("--interval", type=float, default=2.0)
    parser.add_argument("--settle", type=float, default=75.0, help="seconds after launch before the searches")
    parser.add_argument("--idle", type=float, default=90.0)
    parser.add_argument("--pictures", type=int, default=0, help="pictures to copy before the searches")
    parser.add_argument("--picture-seconds", type=float, default=8.0, help="how long each picture's phase is sampled")
    parser.add_argument("--query", action="append", help="a query the panel opens on; the five shapes by default")
    parser.add_argument("--large-copy-bytes", type=int, default=0, help="copy a text of this many bytes before the searches")
    parser.add_argument("--large-copy-seconds", type=float, default=30.0, help="how long the large copy's phase is sampled")
    parser.add_argument("--under", default="", help="a command the application runs under, such as heaptrack")
    parser.add_argument("--copyq", help="a CopyQ program to measure as the peer, after the builds")
    arguments = parser.parse_args()

    results = []
    for app in arguments.app:
        label, _, program = app.rpartition("=")
        results.append((label or program, measure(label or program, program, arguments)))
    if arguments.copyq:
        results.append(("copyq", measure("copyq", arguments.copyq, arguments, CopyQ)))
    if len(results) > 1:
        print("== side by side (MiB)")
        print("%-12s %10s %10s %10s" % ("build", "largest", "at rest", "processes"))
        for label, result in results:
            print("%-12s %10.1f %10.1f %10d" % (label, result["largest"] / 2**20, result["rest"] / 2**20, result["processes"]))


if __name__ == "__main__":
    main()
