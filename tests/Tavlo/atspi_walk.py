# What the accessibility-bus scripts of the end-to-end tests share: walking every application's
# elements as a screen reader sees them, and retrying a reading for up to 30 s while elements
# appear, then writing its answer (or "not found" and every element seen) to a file.
import time

import pyatspi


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


def read_until_found(read, result_path):
    """Calls read(elements) on each application's (element, depth) pairs until it answers."""
    seen = []
    answer = None
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and not answer:
        seen = []
        try:
            for application in applications():
                found = list(descendants(application))
                seen += ["  " * depth + a.getRoleName() + " '" + a.name + "'" for a, depth in found]
                answer = read(found)
                if answer:
                    break
        except Exception as error:  # an element that went away during the walk
            seen.append("walk interrupted: " + str(error))
        if not answer:
            time.sleep(0.2)
    with open(result_path, "w") as out:
        out.write(answer if answer else "not found\n" + "\n".join(seen))
