# Reads the panel of tavlo-app on the accessibility bus as a screen reader would, retrying until a
# container named "Recent clips" shows a selected tile or 30 s pass, and writes to argv[2]
# "selected: " and the spoken names of the selected tiles. argv[1] names what is read ("peek").
# On a time-out it writes "not found" and every element it saw, for the test's message. Elements
# come and go while the panel opens; a walk that meets one already gone is tried again.
import sys

import pyatspi

from atspi_walk import descendants, read_until_found

mode, result_path = sys.argv[1:3]


def read_peek(found):
    strip = next((a for a, _ in found if a.name == "Recent clips"), None)
    if strip is None:
        return None
    selected = [a.name for a, _ in descendants(strip) if a is not strip and a.getState().contains(pyatspi.STATE_SELECTED)]
    return "selected: " + " | ".join(selected) if selected else None


read_until_found(read_peek, result_path)
