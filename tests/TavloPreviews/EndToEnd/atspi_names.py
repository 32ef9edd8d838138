# Reads the names of the elements of the application named argv[1] on the accessibility bus as a
# screen reader would, until each name prefix argv[4:] starts the names of at least argv[3]
# elements. Writes to argv[2] (renamed into place when complete) the names seen the first time the
# application showed any element with one of the prefixes, then the names seen last, one a line
# after "first\t" or "last\t"; "not found" alone when the application never showed one.
import os
import sys
import time

import pyatspi

application_name, result_path, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
prefixes = sys.argv[4:]


def descendants(accessible):
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from descendants(child)


def names_once():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == application_name:
            return [a.name for a in descendants(application) if a.name]
    return []


def matches(names, prefix):
    return sum(1 for name in names if name.startswith(prefix))


first = None
last = []
deadline = time.monotonic() + 60
while time.monotonic() < deadline:
    try:
        last = names_once()
    except Exception:
        # An element that went away while it was read: read the tree again.
        last = []
    if first is None and any(matches(last, prefix) for prefix in prefixes):
        first = last
    if all(matches(last, prefix) >= count for prefix in prefixes):
        break
    # The window registers with the bus, and its previews are analysed, shortly after it appears.
    time.sleep(0.2)

with open(result_path + ".part", "w") as out:
    if first is None:
        out.write("not found\n")
    else:
        out.writelines("first\t" + name + "\n" for name in first)
        out.writelines("last\t" + name + "\n" for name in last)
os.rename(result_path + ".part", result_path)
