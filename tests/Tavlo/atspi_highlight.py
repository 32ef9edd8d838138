# Reads the row highlighted in the list named argv[1] (its selected item) once the highlight has
# stayed on one row for half a second, and writes to argv[2] "in view NAME" when the row's box lies
# within the list's visible box, else "out of view NAME" and both boxes; "not found" and every
# element seen when no row of such a list is highlighted within 30 s.
import sys
import time

import pyatspi

from atspi_walk import read_until_found

name, result_path = sys.argv[1:3]
last = {"row": None, "since": 0.0}


def box_of(accessible):
    return accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def highlighted(found):
    for accessible, _ in found:
        if accessible.getRoleName() != "list" or accessible.name != name:
            continue
        for index in range(accessible.childCount):
            row = accessible.getChildAtIndex(index)
            if row is None or not row.getState().contains(pyatspi.STATE_SELECTED):
                continue
            now = time.monotonic()
            if last["row"] != row.name:
                last["row"], last["since"] = row.name, now
                return None
            if now - last["since"] < 0.5:
                return None
            inner, outer = box_of(row), box_of(accessible)
            inside = inner.y >= outer.y - 1 and inner.y + inner.height <= outer.y + outer.height + 1
            if inside:
                return "in view " + row.name
            return "out of view %s: row at y %d height %d, list at y %d height %d" % (
                row.name, inner.y, inner.height, outer.y, outer.height)
    return None


read_until_found(highlighted, result_path)
