#!/usr/bin/python3
"""Kills tavlo-app with SIGKILL at random points of a run of copies and checks what survived.

Each round starts the isolated application on the same data folder, stores texts through the tool
(`tavlo push`), one after another, and kills the application at a random moment between MIN and
MAX seconds into the round. The next round's launch must keep every text whose push was answered
as done, and the library must pass PRAGMA quick_check. Prints one line per round and the totals.

    scripts/crash-probe-ingest.py --app build/test/src/Tavlo/tavlo-app --tool build/test/src/TavloTool/tavlo --rounds 150
"""
import argparse
import os
import random
import signal
import sqlite3
import subprocess
import threading
import time

from desktop_session import DesktopSession


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--rounds", type=int, default=150)
    parser.add_argument("--min", type=float, default=0.3)
    parser.add_argument("--max", type=float, default=3.0)
    arguments = parser.parse_args()

    session = DesktopSession("tavlo-probe-")
    folder = session.folder
    environment = session.environment
    data = os.path.join(folder, "D")
    library = os.path.join(data, "Support", "Tavlo.sqlite")

    acknowledged = []
    ever_lost = set()
    damaged_rounds = 0
    for round_number in range(arguments.rounds + 1):
        launch = os.path.join(data, "launch.txt")
        if os.path.exists(launch):
            os.remove(launch)
        app = subprocess.Popen([arguments.app, "--data-dir", data, "--skip-onboarding"], env=environment,
                               stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "app-%d.err" % round_number), "w"))
        while not os.path.exists(launch):
            if app.poll() is not None:
                raise SystemExit("round %d: the application ended before its launch" % round_number)
            time.sleep(0.05)
        # What the previous rounds were told was stored must all be there.
        connection = sqlite3.connect("file:%s?mode=ro" % library, uri=True)
        stored = {row[0] for row in connection.execute("SELECT preview_text FROM clip WHERE deleted_at IS NULL")}
        check = connection.execute("PRAGMA quick_check").fetchall()
        connection.close()
        lost = [text for text in acknowledged if text not in stored]
        ever_lost.update(lost)
        damaged = check != [("ok",)]
        damaged_rounds += damaged
        print("round %d: %d acknowledged, %d lost, quick_check %s" % (round_number, len(acknowledged), len(lost),
                                                                      "ok" if not damaged else check[:2]), flush=True)
        if round_number == arguments.rounds:
            app.send_signal(signal.SIGTERM)
            app.wait(timeout=60)
            break
        deadline = time.monotonic() + random.uniform(arguments.min, arguments.max)
        killer = threading.Timer(max(0.0, deadline - time.monotonic()), lambda: app.send_signal(signal.SIGKILL))
        killer.start()
        index = 0
        while app.poll() is None:
            text = "probe %d-%d" % (round_number, index)
            index += 1
            answer = subprocess.run([arguments.tool, "--data-dir", data, "push", text], env=environment, capture_output=True)
            if answer.returncode == 0:
                acknowledged.append(text)
        killer.cancel()
        app.wait()
    print("rounds: %d, acknowledged: %d, lost: %d, rounds with a failed quick_check: %d"
          % (arguments.rounds, len(acknowledged), len(ever_lost), damaged_rounds))
    session.__exit__()


if __name__ == "__main__":
    main()
