# Reads and drives the Settings window of tavlo-app on the accessibility bus as a screen reader
# user would, retrying for up to 30 s while elements appear. argv[1] says what to do:
#   sidebar RESULT        writes the names of the items of the sidebar (the list named "Settings"), one a
#                         line, once one of them
#                         carries a match ("General, ...")
#   toggle NAME RESULT    runs the first action of the check box named NAME and writes its checked
#                         state afterwards ("checked" or "unchecked")
#   press NAME RESULT     runs the first action of the first button named NAME and writes "pressed"
#   showing TEXT RESULT   writes "showing" once a label whose name starts with TEXT is showing
#   items NAME RESULT     writes the names of the items of the list named NAME, one a line, once it
#                         has any
#   extents NAME RESULT   writes "x y width height" on the screen of every showing element named
#                         NAME, one a line in the order a screen reader walks them, once there is one
# On a time-out it writes "not found" and every element it saw, for the test's message.
import sys
import time

import pyatspi

from atspi_walk import descendants, read_until_found

mode = sys.argv[1]
result_path = sys.argv[-1]


def read_sidebar(found):
    sidebar = next((a for a, _ in found if a.getRoleName() == "list" and a.name == "Settings"), None)
    if sidebar is None:
        return None
    items = [a.name for a, _ in descendants(sidebar) if a.getRoleName() == "list item"]
    return "\n".join(items) + "\n" if any(", " in item for item in items) else None


def toggle(found, name):
    box = next((a for a, _ in found if a.getRoleName() == "check box" and a.name == name), None)
    if box is None:
        return None
    box.queryAction().doAction(0)
    time.sleep(0.2)
    return "checked\n" if box.getState().contains(pyatspi.STATE_CHECKED) else "unchecked\n"


def press(found, name):
    button = next((a for a, _ in found if a.getRoleName() == "push button" and a.name == name), None)
    if button is None:
        return None
    button.queryAction().doAction(0)
    return "pressed\n"


def showing(found, text):
    label = next((a for a, _ in found if a.getRoleName() == "label" and a.name.startswith(text)
                  and a.getState().contains(pyatspi.STATE_SHOWING)), None)
    return "showing\n" if label is not None else None


def items(found, name):
    listed = next((a for a, _ in found if a.getRoleName() == "list" and a.name == name), None)
    if listed is None:
        return None
    names = [a.name for a, _ in descendants(listed) if a.getRoleName() == "list item"]
    return "\n".join(names) + "\n" if names else None


def extents(found, name):
    boxes = []
    for a, _ in found:
        if a.name == name and a.getState().contains(pyatspi.STATE_SHOWING):
            box = a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            boxes.append(f"{box.x} {box.y} {box.width} {box.height}")
    return "\n".join(boxes) + "\n" if boxes else None


readers = {
    "sidebar": read_sidebar,
    "toggle": lambda found: toggle(found, sys.argv[2]),
    "press": lambda found: press(found, sys.argv[2]),
    "showing": lambda found: showing(found, sys.argv[2]),
    "items": lambda found: items(found, sys.argv[2]),
    "extents": lambda found: extents(found, sys.argv[2]),
}
read_until_found(readers[mode], result_path)
