# Finds an element of the running applications by its accessible name on the accessibility bus and
# waits, for up to 30 s, until it is selected (a ticked check reads so) or checked (the chosen one
# of radio buttons); writes "selected" or "checked" to argv[2], or "not found" and every element it
# saw.
import sys

import pyatspi

from atspi_walk import read_until_found

name, result_path = sys.argv[1:3]


def selected_named(found):
    for accessible, _ in found:
        if accessible.name != name:
            continue
        if accessible.getState().contains(pyatspi.STATE_SELECTED):
            return "selected"
        if accessible.getState().contains(pyatspi.STATE_CHECKED):
            return "checked"
    return None


read_until_found(selected_named, result_path)
