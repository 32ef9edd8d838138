# Finds an element of the running applications by its accessible name on the accessibility bus,
# retrying until it shows or 30 s pass, and writes to argv[3] the centre of its box on the screen,
# "x y" (argv[1] is "centre", the one thing it reads). On a time-out it writes "not found" and
# every element it saw, for the test's message.
import sys
import time

import pyatspi

mode, name, result_path = sys.argv[1:4]


def descendants(accessible, depth=0):
    yield accessible, depth
    if depth > 25:
        return
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from descendants(child, depth + 1)


def answer_for(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if box.width <= 0 or box.height <= 0:
        return None
    return "%d %d" % (box.x + box.width // 2, box.y + box.height // 2)


seen = []
answer = None
deadline = time.monotonic() + 30
while time.monotonic() < deadline and not answer:
    seen = []
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is None:
                continue
            for accessible, depth in descendants(application):
                seen.append("  " * depth + accessible.getRoleName() + " '" + accessible.name + "'")
                if accessible.name == name:
                    answer = answer_for(accessible)
                    if answer:
                        break
            if answer:
                break
    except Exception as error:  # an element that went away during the walk
        seen.append("walk interrupted: " + str(error))
    if not answer:
        time.sleep(0.2)

with open(result_path, "w") as out:
    out.write(answer if answer else "not found\n" + "\n".join(seen))
