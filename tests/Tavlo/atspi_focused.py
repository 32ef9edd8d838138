# Writes to argv[1] every element of the running applications that says it is focused and shows,
# one "role 'name'" a line, retrying until at least one does or 30 s pass. A screen reader looking
# for the focus takes whichever it meets first, so a window must hold one focus, or a field and
# the active descendant it drives.
import sys

import pyatspi

from atspi_walk import read_until_found

result_path = sys.argv[1]


def focused_elements(found):
    lines = [
        "%s '%s'" % (accessible.getRoleName(), accessible.name)
        for accessible, _ in found
        if accessible.getState().contains(pyatspi.STATE_FOCUSED) and accessible.getState().contains(pyatspi.STATE_SHOWING)
    ]
    return "\n".join(lines) + "\n" if lines else None


read_until_found(focused_elements, result_path)
