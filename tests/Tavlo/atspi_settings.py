# Reads and drives the Settings window of tavlo-app on the accessibility bus as a screen reader
# user would, retrying for up to 30 s while elements appear. argv[1] says what to do:
#   sidebar RESULT        writes the names of the sidebar's list items, one a line, once one of them
#                         carries a match ("General, ...")
#   toggle NAME RESULT    runs the first action of the check box named NAME and writes its checked
#                         state afterwards ("checked" or "unchecked")
# On a time-out it writes "not found" and every element it saw, for the test's message.
import sys
import time

import pyatspi

mode = sys.argv[1]
result_path = sys.argv[-1]


def descendants(accessible, depth=0):
    yield accessible, depth
    if depth > 30:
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


def read_sidebar(found):
    items = [a.name for a, _ in found if a.getRoleName() == "list item"]
    return "\n".join(items) + "\n" if any(", " in item for item in items) else None


def toggle(found, name):
    box = next((a for a, _ in found if a.getRoleName() == "check box" and a.name == name), None)
    if box is None:
        return None
    box.queryAction().doAction(0)
    time.sleep(0.2)
    return "checked\n" if box.getState().contains(pyatspi.STATE_CHECKED) else "unchecked\n"


seen = []
answer = None
deadline = time.monotonic() + 30
while time.monotonic() < deadline and answer is None:
    seen = []
    try:
        for application in applications():
            found = list(descendants(application))
            seen += ["  " * depth + a.getRoleName() + " '" + a.name + "'" for a, depth in found]
            answer = read_sidebar(found) if mode == "sidebar" else toggle(found, sys.argv[2])
            if answer:
                break
    except Exception as error:  # an element that went away during the walk
        seen.append("walk interrupted: " + str(error))
    if answer is None:
        time.sleep(0.2)

with open(result_path, "w") as out:
    out.write(answer if answer else "not found\n" + "\n".join(seen))
