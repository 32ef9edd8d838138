# Follows the keyboard focus as a screen reader does: listens on the accessibility bus for
# elements of the application named argv[1] gaining the focused state, and appends each one's
# name as a line to argv[2]. The first line, "listening", says the listener is registered.
import sys

import pyatspi

application_name, log_path = sys.argv[1:3]
log = open(log_path, "a", buffering=1)


def on_focus(event):
    if event.detail1 != 1:
        return
    try:
        application = event.source.getApplication()
        if application is None or application.name != application_name:
            return
        log.write(event.source.name + "\n")
    except Exception as error:  # an element gone before it was read
        log.write("error " + str(error) + "\n")


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
log.write("listening\n")
pyatspi.Registry.start()
