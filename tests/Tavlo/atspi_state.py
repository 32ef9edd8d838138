# Finds an element of the running applications by its accessible name on the accessibility bus,
# waiting up to 30 s for it to show, and writes at once what it holds to argv[2]: "selected",
# "checked" or "plain" (a ticked check reads selected), then a space and its text, for a field.
# Unlike atspi_selected.py it does not wait for a tick, so a test can see that one stays off.
import sys

import pyatspi

from atspi_walk import read_until_found

name, result_path = sys.argv[1:3]


def state_of_named(found):
    for accessible, _ in found:
        if accessible.name != name or not accessible.getState().contains(pyatspi.STATE_SHOWING):
            continue
        states = accessible.getState()
        mark = "selected" if states.contains(pyatspi.STATE_SELECTED) else "checked" if states.contains(pyatspi.STATE_CHECKED) else "plain"
        try:
            text = accessible.queryText()
            return mark + " " + text.getText(0, text.characterCount)
        except NotImplementedError:
            return mark + " "
    return None


read_until_found(state_of_named, result_path)
