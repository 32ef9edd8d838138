# Finds the application named argv[1] on the accessibility bus as a screen reader would, looks for
# a push button named argv[2] and a heading named argv[3], invokes the button's press action, and
# writes what it found to argv[4] (renamed into place when complete).
import os
import sys
import time

import pyatspi

application_name, button_name, heading_name, result_path = sys.argv[1:5]


def descendants(accessible):
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from descendants(child)


def find_once():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None or application.name != application_name:
            continue
        found = list(descendants(application))
        button = next((a for a in found if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == button_name), None)
        heading = next((a for a in found if a.getRole() == pyatspi.ROLE_HEADING and a.name == heading_name), None)
        if button is not None and heading is not None:
            return button
    return None


result = "not found"
deadline = time.monotonic() + 60
while time.monotonic() < deadline:
    button = find_once()
    if button is not None:
        action = button.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        press = next((index for index, name in enumerate(names) if name.lower() == "press"), 0)
        action.doAction(press)
        result = "pressed " + ",".join(names)
        break
    # The window registers with the bus shortly after it appears.
    time.sleep(0.2)

with open(result_path + ".part", "w") as out:
    out.write(result)
os.rename(result_path + ".part", result_path)
