# Reads the panel of tavlo-app on the accessibility bus as a screen reader would, retrying until
# what argv[1] names shows or 30 s pass, and writes it to the file named last:
# - "peek": a container named "Recent clips" with a selected tile; writes "selected: " and the
#   spoken names of the selected tiles;
# - "rows N": the list named "Clips" with exactly N rows (argv[2]); writes their spoken names, one
#   a line, top to bottom.
# On a time-out it writes "not found" and every element it saw, for the test's message. Elements
# come and go while the panel opens; a walk that meets one already gone is tried again.
import sys

import pyatspi

from atspi_walk import descendants, read_until_found

mode, result_path = sys.argv[1], sys.argv[-1]


def read_peek(found):
    strip = next((a for a, _ in found if a.name == "Recent clips"), None)
    if strip is None:
        return None
    selected = [a.name for a, _ in descendants(strip) if a is not strip and a.getState().contains(pyatspi.STATE_SELECTED)]
    return "selected: " + " | ".join(selected) if selected else None


def read_rows(found):
    wanted = int(sys.argv[2])
    clips = next((a for a, _ in found if a.name == "Clips"), None)
    if clips is None:
        return None
    rows = [a for a, _ in descendants(clips) if a is not clips and a.getRoleName() == "push button"]
    rows.sort(key=lambda row: row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y)
    return "\n".join(row.name for row in rows) + "\n" if len(rows) == wanted else None


read_until_found(read_rows if mode == "rows" else read_peek, result_path)
