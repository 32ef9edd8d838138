# Finds an element of the running applications by its accessible name on the accessibility bus,
# retrying until it shows or 30 s pass, and writes to argv[3] a point of its box on the screen,
# "x y": its centre for argv[1] "centre", the middle of its left edge for "left". On a time-out it writes "not found" and
# every element it saw, for the test's message.
import sys

import pyatspi

from atspi_walk import read_until_found

mode, name, result_path = sys.argv[1:4]


def centre_of_named(found):
    for accessible, _ in found:
        if accessible.name != name:
            continue
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width > 0 and box.height > 0:
            x = box.x if mode == "left" else box.x + box.width // 2
            return "%d %d" % (x, box.y + box.height // 2)
    return None


read_until_found(centre_of_named, result_path)
