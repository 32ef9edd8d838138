# Waits until no element of the running applications carries the accessible name argv[1] while
# showing on the screen, retrying for up to 30 s, and writes "gone" to argv[2]; on a time-out it
# writes "not found" and every element it saw, for the test's message.
import sys

import pyatspi

from atspi_walk import applications, descendants, read_until_found

name, result_path = sys.argv[1:3]


def gone(_found):
    # Every application is walked at once: the element must be gone from all of them.
    for application in applications():
        for accessible, _ in descendants(application):
            if accessible.name == name and accessible.getState().contains(pyatspi.STATE_SHOWING):
                return None
    return "gone"


read_until_found(gone, result_path)
