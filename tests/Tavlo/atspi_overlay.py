# Reads the panel's overlays of tavlo-app on the accessibility bus, retrying until the answer
# shows or 30 s pass, and writes it to argv[3]. argv[1] says what is read about the element named
# argv[2]:
#   dialog   "dialog" and the names of its selected descendants, once a dialog of that name shows;
#   focused  "focused", once an element of that name has the keyboard focus;
#   present  "present", once an element of that name shows.
# On a time-out it writes "not found" and every element it saw, for the test's message.
import sys

import pyatspi

from atspi_walk import descendants, read_until_found

mode, name, result_path = sys.argv[1:4]


def read(found):
    for accessible, _ in found:
        if accessible.name != name:
            continue
        state = accessible.getState()
        if mode == "present":
            return "present"
        if mode == "focused" and state.contains(pyatspi.STATE_FOCUSED):
            return "focused"
        if mode == "dialog" and accessible.getRole() == pyatspi.ROLE_DIALOG:
            selected = [a.name for a, _ in descendants(accessible)
                        if a is not accessible and a.getState().contains(pyatspi.STATE_SELECTED)]
            if selected:
                return "dialog; selected: " + " | ".join(selected)
    return None


read_until_found(read, result_path)
