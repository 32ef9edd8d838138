# Dumps the list named argv[1] as a screen reader reads it, once it shows at least argv[2] items:
# a first line "list 'NAME'", then one line per child, "role 'name' P of N" for each item with its
# place among the list's items as Orca counts them (separators between items left out), and the
# child's states selected and focused where it has them. Writes "not found" and every element seen
# when no such list shows within 30 s.
import sys

import pyatspi

from atspi_walk import read_until_found

name, least, result_path = sys.argv[1], int(sys.argv[2]), sys.argv[3]


def dump(found):
    lists = [a for a, _ in found if a.getRoleName() == "list" and a.name == name]
    if not lists:
        return None
    shown = lists[0]
    children = [shown.getChildAtIndex(index) for index in range(shown.childCount)]
    items = [child for child in children if child is not None and child.getRole() != pyatspi.ROLE_SEPARATOR]
    if len(items) < least:
        return None
    lines = ["list '%s'" % shown.name]
    for child in children:
        if child is None:
            continue
        line = "  %s '%s'" % (child.getRoleName(), child.name)
        if child in items:
            line += " %d of %d" % (items.index(child) + 1, len(items))
        states = child.getState()
        line += "".join(" " + word for word, state in (("selected", pyatspi.STATE_SELECTED), ("focused", pyatspi.STATE_FOCUSED))
                        if states.contains(state))
        lines.append(line)
    return "\n".join(lines) + "\n"


read_until_found(dump, result_path)
