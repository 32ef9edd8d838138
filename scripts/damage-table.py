#!/usr/bin/python3
"""The table of library damages, through the real tavlo-app, on a library of any size.

For each damage: a fresh isolated data folder with a copy of LIBRARY (and its relevance sidecar),
the damage done, tavlo-app started under a private Xvfb, session bus and openbox; what the user
sees (the recovery window, or Tavlo running), a copy made while the damage stands (held in memory
while Tavlo runs), Repair pressed as the user would (Return on the window, then Continue), and
then the clips back against the clips before, whether the copy made during the damage was stored,
and PRAGMA quick_check. One tab-separated line per damage; "after" and "expected" leave out what
the retention after launch deletes anyway ("aged_out"), which it may be midway through as a row is
measured, and "capturing_s" is the time from the start to a copy stored once Tavlo runs again.

    scripts/damage-table.py --app build/release/bin/tavlo-app --tool build/release/bin/tavlo \\
        --library build/release/bench-cache/search-1000000.sqlite
    scripts/damage-table.py --app ... --tool ... --fill 1000      # a library of 1,000 pushed clips

Mounting (read-only folder, full disk) needs root; without it those rows say "skipped".
"""
import argparse
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

from desktop_session import DesktopSession

DAMAGES = ["derived page", "clip page", "full-text page", "schema leaf of the clip table", "page 1 after the header",
           "file cut short", "header overwritten", "8 KB of the schema flipped while running", "log deleted then crash",
           "folder read-only", "disk full"]


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return False


def query(library, sql):
    connection = sqlite3.connect("file:%s?mode=ro" % library, uri=True)
    try:
        return connection.execute(sql).fetchall()
    finally:
        connection.close()


def live_clips(library):
    try:
        return query(library, "SELECT count(*) FROM clip WHERE deleted_at IS NULL")[0][0]
    except sqlite3.DatabaseError as error:
        return "unreadable (%s)" % error


class Run:
    """One isolated tavlo-app over one data folder."""

    def __init__(self, arguments, session, data):
        self.arguments = arguments
        self.session = session
        self.data = data
        self.library = os.path.join(data, "Support", "Tavlo.sqlite")
        self.errors = os.path.join(data, "app.err")
        self.app = None

    def start(self):
        os.makedirs(self.data, exist_ok=True)
        if os.path.exists(os.path.join(self.data, "launch.txt")):
            os.remove(os.path.join(self.data, "launch.txt"))
        self.app = subprocess.Popen([self.arguments.app, "--data-dir", self.data, "--skip-onboarding"],
                                    env=self.session.environment, stdout=subprocess.DEVNULL,
                                    stderr=open(self.errors, "a"))

    def log(self):
        with open(self.errors, errors="replace") as errors:
            return errors.read()

    def logged(self, line, seconds=600):
        return wait_for(lambda: line in self.log(), seconds)

    def running(self):
        return os.path.exists(os.path.join(self.data, "launch.txt"))

    def launched_after(self, started_wall):
        """Seconds from `started_wall` (time.time()) until Tavlo wrote its launch file."""
        return os.path.getmtime(os.path.join(self.data, "launch.txt")) - started_wall

    def tool(self, *words):
        return subprocess.run([self.arguments.tool, "--data-dir", self.data] + list(words),
                              env=self.session.environment, capture_output=True, text=True, timeout=60)

    def copy(self, text):
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), env=self.session.environment,
                       check=True, timeout=30)

    def recovery_window(self, seconds):
        found = []

        def search():
            result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tavlo$"],
                                    env=self.session.environment, capture_output=True, text=True)
            found[:] = result.stdout.split()
            return bool(found)

        return found[0] if wait_for(search, seconds) else None

    def press(self, window, key):
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=self.session.environment)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.session.environment)
        subprocess.run(["xdotool", "key", key], env=self.session.environment, check=True)

    def quit(self):
        if self.app and self.app.poll() is None:
            self.app.send_signal(signal.SIGTERM)
            try:
                self.app.wait(timeout=120)
            except subprocess.TimeoutExpired:
                self.app.kill()
                self.app.wait()


def aged_out(library):
    """What the retention after launch deletes whatever the damage, by the default policy, in batches
    while the rows are measured: sensitive clips unused for five minutes and not kept (the benchmark
    library holds 10,000 such), and clips past their expiry."""
    now = time.time() * 1000
    try:
        return query(library, "SELECT count(*) FROM clip c WHERE deleted_at IS NULL AND ((sensitivity <> 0 AND "
                              "last_used_at <= %d AND title IS NULL AND is_locked = 0 AND is_pinned = 0 AND NOT EXISTS "
                              "(SELECT 1 FROM pinboard_clip pc JOIN pinboard p ON p.id = pc.pinboard_id WHERE pc.clip_id = c.id "
                              "AND p.deleted_at IS NULL)) OR expires_at <= %d)" % (now - 300 * 1000, now))[0][0]
    except sqlite3.DatabaseError:
        return 0


def stored(library, text):
    try:
        return query(library, "SELECT count(*) FROM clip WHERE preview_text = '%s'" % text)[0][0] > 0
    except sqlite3.DatabaseError:
        return False


def capturing_again(run, damage, started):
    """Seconds from the start until a copy made once Tavlo runs again is in the library, or None."""
    if not wait_for(run.running, 600):
        return None
    text = "copied once running again after the %s" % damage
    run.copy(text)
    return time.monotonic() - started if wait_for(lambda: stored(run.library, text), 600) else None


def overwrite(library, offset, length):
    with open(library, "r+b") as file:
        file.seek(offset)
        file.write(b"\xa5" * length)


def leaf_of(library, tree, skip):
    page, cells = query(library, "SELECT pageno, ncell FROM dbstat WHERE name = '%s' AND pagetype = 'leaf' "
                                 "ORDER BY pageno LIMIT 1 OFFSET %d" % (tree, skip))[0]
    return page, cells


def schema_leaf_naming(library, table, page_size):
    """The leaf page of the schema that holds the row naming `table`."""
    pages = [row[0] for row in query(library, "SELECT pageno FROM dbstat WHERE name = 'sqlite_schema' AND pagetype = 'leaf'")]
    with open(library, "rb") as file:
        for page in pages:
            file.seek((page - 1) * page_size)
            if ("CREATE TABLE %s (" % table).encode() in file.read(page_size):
                return page
    raise SystemExit("no schema leaf names the table %s" % table)


def flip(library, offset, length):
    with open(library, "r+b") as file:
        file.seek(offset)
        data = file.read(length)
        file.seek(offset)
        file.write(bytes(byte ^ 0xFF for byte in data))
        file.flush()
        os.fsync(file.fileno())


def prepare(arguments, data):
    support = os.path.join(data, "Support")
    os.makedirs(support, exist_ok=True)
    shutil.copyfile(arguments.library, os.path.join(support, "Tavlo.sqlite"))
    sidecar = arguments.library + "-relevance"
    if os.path.isdir(sidecar):
        shutil.copytree(sidecar, os.path.join(support, "Tavlo.sqlite-relevance"))
    blobs = os.path.join(os.path.dirname(arguments.library), "Blobs")
    if os.path.isdir(blobs):
        shutil.copytree(blobs, os.path.join(support, "Blobs"))


def folder_bytes(folder):
    return sum(os.path.getsize(os.path.join(place, name)) for place, _, names in os.walk(folder) for name in names)


def mount(*words):
    return subprocess.run(["mount"] + list(words), capture_output=True).returncode == 0


def measure(arguments, session, damage, folder):
    """One row of the table: a dict of what was seen."""
    data = os.path.join(folder, damage.replace(" ", "-"))
    support = os.path.join(data, "Support")
    row = {"damage": damage}
    if damage == "disk full":
        os.makedirs(support, exist_ok=True)
        # Room for the copied library and its relevance sidecar, and 48 MB more to fill.
        size = folder_bytes(arguments.library + "-relevance") + os.path.getsize(arguments.library) + 48 * 1024 * 1024
        if not mount("-t", "tmpfs", "-o", "size=%d" % size, "tavlo-full", support):
            row["seen"] = "skipped (mounting needs root)"
            return row
    prepare(arguments, data)
    run = Run(arguments, session, data)
    library = run.library
    before = live_clips(library)
    row["before"] = before
    page_size = query(library, "PRAGMA page_size")[0][0]
    row["aged_out"] = aged_out(library)
    expected = before - row["aged_out"]
    during = "copied during the %s" % damage

    if damage in ("derived page", "clip page", "full-text page"):
        tree = {"derived page": "clip_live_count", "clip page": "clip", "full-text page": "clip_search_data"}[damage]
        page, cells = leaf_of(library, tree, 3 if tree == "clip" else 0)
        overwrite(library, (page - 1) * page_size, page_size)
        if tree == "clip":
            expected -= cells
    elif damage == "schema leaf of the clip table":
        overwrite(library, (schema_leaf_naming(library, "clip", page_size) - 1) * page_size, page_size)
    elif damage == "page 1 after the header":
        overwrite(library, 100, page_size - 100)
    elif damage == "8 KB of the schema flipped while running":
        # The schema's leaf naming the clip table and the page after it, flipped under the running
        # application; it meets the damage when a connection reads the schema again (or at the
        # next start, after it quits).
        leaf = schema_leaf_naming(library, "clip", page_size)
        run.start()
        if not wait_for(run.running, 600):
            row["seen"] = "did not launch"
            run.quit()
            return row
        flip(library, (leaf - 1) * page_size, 8192)
        run.copy(during)
        if not run.logged("The library is damaged", 20):
            run.quit()
            row["met"] = "at the next start"
        else:
            row["met"] = "while running"
    elif damage == "file cut short":
        size = os.path.getsize(library)
        os.truncate(library, size * 3 // 4)
        expected = None
    elif damage == "header overwritten":
        overwrite(library, 0, 100)
    elif damage == "log deleted then crash":
        run.start()
        if not wait_for(run.running, 600):
            row["seen"] = "did not launch"
            run.quit()
            return row
        for index in range(2):
            run.tool("push", "before the log went %d" % index)
        os.remove(library + "-wal")
        for index in range(2):
            run.tool("push", "after the log went %d" % index)
        time.sleep(5)  # the checkpoints' lag, and then some
        run.app.send_signal(signal.SIGKILL)
        run.app.wait()
        expected += 4
        during = None
    elif damage == "folder read-only":
        if not (mount("--bind", support, support) and mount("-o", "remount,bind,ro", support)):
            row["seen"] = "skipped (mounting needs root)"
            return row

    started = time.monotonic()
    started_wall = time.time()
    if not run.app or run.app.poll() is not None:
        run.start()
    # Tavlo runs on through these two: no window is waited for longer than a launch takes.
    window = run.recovery_window(20 if damage in ("log deleted then crash", "disk full") else 600)
    seen_at = time.monotonic() - started
    held = False
    if window:
        log = run.log()
        problem = "damaged" if "(damaged)" in log or "The library is damaged" in log else (
            "unwritable" if "(unwritable)" in log else "?")
        row["seen"] = "recovery window (%s) after %.1f s%s" % (problem, seen_at, ", Tavlo running" if run.running() else "")
        ping = run.tool("ping")
        row["tool"] = (ping.stderr.strip().split("(")[-1].rstrip(")") if ping.returncode else "ok")
        if run.running():
            run.copy(during)
            held = run.logged("A copy is held in memory until the library can store it", 30)
        if damage == "folder read-only":
            subprocess.run(["mount", "-o", "remount,bind,rw", support])
            subprocess.run(["umount", support])
            run.press(window, "Return")  # Try Again
        else:
            repair_started = time.monotonic()
            run.press(window, "Return")  # Repair
            if run.logged("Repaired the library: ", 3600):
                line = [l for l in run.log().splitlines() if "Repaired the library: " in l][-1]
                row["repair"] = line.split("Repaired the library: ", 1)[1].strip()[:60]
                row["repair_s"] = "%.1f" % (time.monotonic() - repair_started)
                time.sleep(1)
                run.press(window, "Return")  # Continue
            else:
                row["repair"] = "no repair logged"
        if held:
            run.logged("copies held while the library could not take them", 120)
        capturing = capturing_again(run, damage, started)
        row["capturing_s"] = "%.1f" % capturing if capturing is not None else "never"
    else:
        row["seen"] = "Tavlo running after %.1f s" % run.launched_after(started_wall) if wait_for(run.running, 600) else \
            "neither window nor launch"
        if damage != "disk full":
            capturing = capturing_again(run, damage, started)
            row["capturing_s"] = "%.1f" % capturing if capturing is not None else "never"
        if damage == "disk full" and run.running():
            filler = os.path.join(support, "filler")
            with open(filler, "wb") as fill:
                try:
                    while True:
                        fill.write(b"f" * (1 << 20))
                except OSError:
                    pass
            push = run.tool("push", "pushed while full " + "p" * 120000)
            row["tool"] = push.stderr.strip().split("(")[-1].rstrip(")") if push.returncode else "ok"
            run.copy("copied while full " + "c" * 120000)
            held = run.logged("A copy is held in memory until the library can store it", 30)
            os.remove(filler)
            run.copy("after there was room")
            run.logged("copies held while the library could not take them", 120)
            during = None
            row["during"] = query(library, "SELECT count(*) FROM clip WHERE preview_text LIKE 'pushed while full %' "
                                           "OR preview_text LIKE 'copied while full %'")[0][0]
            expected += 3
    time.sleep(2)
    after = live_clips(library)
    if isinstance(after, int):
        # The copy that timed capturing again is not one of the history's, and the clips the
        # retention deletes count on neither side.
        after -= aged_out(library) + (1 if stored(library, "copied once running again after the %s" % damage) else 0)
    row["after"] = after
    row["expected"] = expected if expected is not None else "?"
    if isinstance(after, int) and isinstance(before, int):
        kept = before - row["aged_out"]
        row["back"] = "%.2f %%" % (100.0 * after / kept) if kept else "-"
    if damage == "log deleted then crash" and isinstance(after, int):
        row["during"] = query(library, "SELECT count(*) FROM clip WHERE preview_text LIKE '% the log went _'")[0][0]
    if during and held:
        row["during"] = query(library, "SELECT count(*) FROM clip WHERE preview_text = '%s'" % during)[0][0]
    try:
        row["quick_check"] = query(library, "PRAGMA quick_check")[0][0]
    except sqlite3.DatabaseError as error:
        row["quick_check"] = str(error)
    run.quit()
    if damage == "disk full":
        subprocess.run(["umount", "-l", support])
    shutil.rmtree(data, ignore_errors=True)
    return row


def fill(arguments, session, folder, count):
    """A library of `count` clips pushed through the tool into a running Tavlo, which then quits."""
    data = os.path.join(folder, "filled")
    run = Run(arguments, session, data)
    run.start()
    if not wait_for(run.running, 120):
        raise SystemExit("the application did not launch to be filled")
    for index in range(count):
        run.tool("push", "clip %d of the history" % index)
    run.quit()
    return run.library


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--library")
    parser.add_argument("--fill", type=int)
    parser.add_argument("--damage", action="append", choices=DAMAGES)
    arguments = parser.parse_args()

    session = DesktopSession("tavlo-damage-")
    window_manager = subprocess.Popen(["openbox"], env=session.environment, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
    try:
        if arguments.fill:
            arguments.library = fill(arguments, session, session.folder, arguments.fill)
        columns = ["damage", "met", "seen", "tool", "repair", "repair_s", "capturing_s", "before", "aged_out", "after", "expected", "back", "during",
                   "quick_check"]
        print("\t".join(columns), flush=True)
        for damage in arguments.damage or DAMAGES:
            row = measure(arguments, session, damage, session.folder)
            print("\t".join(str(row.get(column, "")) for column in columns), flush=True)
    finally:
        window_manager.terminate()
        session.__exit__()
        shutil.rmtree(session.folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
