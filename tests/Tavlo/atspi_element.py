# Finds an element of the running applications by its accessible name on the accessibility bus,
# retrying until it shows or 30 s pass, and writes to argv[3] a point of its box on the screen,
# "x y". argv[1] says which element and which point: "centre" the centre of the element so named,
# "right" the middle of its right edge, "prefix" the centre of the first element whose name starts
# so, "button" the centre of the button so named (a label of the same name beside it left out), "box" that
# button's whole box, "x y width height", "dialog" the
# middle of the bottom edge of the dialog so named (a pop-up of the panel), "sheetbox" the whole box
# of the first dialog or panel whose name starts so (a sheet over the panel), "x y width height". On a time-out it writes "not found" and every element it saw, for the test's message.
import sys

import pyatspi

from atspi_walk import read_until_found

mode, name, result_path = sys.argv[1:4]


def point_of_named(found):
    for accessible, _ in found:
        matches = (accessible.name or "").startswith(name) if mode == "prefix" else accessible.name == name
        if mode in ("button", "box"):
            matches = matches and accessible.getRoleName() == "push button"
        if mode == "dialog":
            matches = matches and accessible.getRoleName() == "dialog"
        if mode == "sheetbox":
            matches = (accessible.name or "").startswith(name) and accessible.getRoleName() in ("dialog", "panel")
        if not matches:
            continue
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width > 0 and box.height > 0:
            if mode in ("box", "sheetbox"):
                return "%d %d %d %d" % (box.x, box.y, box.width, box.height)
            x = box.x + box.width if mode == "right" else box.x + box.width // 2
            return "%d %d" % (x, box.y + box.height if mode == "dialog" else box.y + box.height // 2)
    return None


read_until_found(point_of_named, result_path)
