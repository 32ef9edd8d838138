# Finds an element of the running applications by its accessible name on the accessibility bus,
# retrying until it shows or 30 s pass, and writes to argv[3] the centre of its box on the screen,
# "x y" (argv[1] is "centre", or "prefix" to take the first element whose name starts so). On a time-out it writes "not found" and
# every element it saw, for the test's message.
import sys

import pyatspi

from atspi_walk import read_until_found

mode, name, result_path = sys.argv[1:4]


def centre_of_named(found):
    for accessible, _ in found:
        matches = (accessible.name or "").startswith(name) if mode == "prefix" else accessible.name == name
        if not matches:
            continue
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width > 0 and box.height > 0:
            return "%d %d" % (box.x + box.width // 2, box.y + box.height // 2)
    return None


read_until_found(centre_of_named, result_path)
