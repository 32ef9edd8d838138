# Reads the panel of tavlo-app on the accessibility bus as a screen reader would, retrying until a
# container named "Recent clips" shows a selected tile or 30 s pass, and writes to argv[2]
# "selected: " and the spoken names of the selected tiles. argv[1] names what is read ("peek").
# On a time-out it writes "not found" and every element it saw, for the test's message. Elements
# come and go while the panel opens; a walk that meets one already gone is tried again.
import sys
import time

import pyatspi

mode, result_path = sys.argv[1:3]


def descendants(accessible, depth=0):
    yield accessible, depth
    if depth > 20:
        return
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from descendants(child, depth + 1)


def applications():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None:
            yield application


def read_peek(found):
    strip = next((a for a, _ in found if a.name == "Recent clips"), None)
    if strip is None:
        return None
    selected = [a.name for a, _ in descendants(strip) if a is not strip and a.getState().contains(pyatspi.STATE_SELECTED)]
    return "selected: " + " | ".join(selected) if selected else None


seen = []
deadline = time.monotonic() + 30
while time.monotonic() < deadline:
    seen = []
    answer = None
    try:
        for application in applications():
            found = list(descendants(application))
            seen += ["  " * depth + a.getRoleName() + " '" + a.name + "'" for a, depth in found]
            answer = read_peek(found)
            if answer:
                break
    except Exception as error:  # an element that went away during the walk
        seen.append("walk interrupted: " + str(error))
    if answer:
        break
    time.sleep(0.2)

with open(result_path, "w") as out:
    out.write(answer if answer else "not found\n" + "\n".join(seen))
