# Records, as a screen reader hears them, the focus, focused-state, selection, text caret, text
# selection and showing events of the application named argv[1]: one line per event,
# "EVENT|ROLE|NAME|DETAIL", appended to argv[2] as it comes (flushed at once); and the child states
# of the list named "Items" after each event, as "states|NAME:selected,focused;...". Writes
# argv[2] + ".ready" once it listens. Runs until ended.
import sys

import pyatspi

application_name, log_path = sys.argv[1:3]
log = open(log_path, "a", buffering=1)


def item_states(list_):
    parts = []
    for index in range(list_.childCount):
        child = list_.getChildAtIndex(index)
        states = child.getState()
        words = [word for word, state in (("selected", pyatspi.STATE_SELECTED), ("focused", pyatspi.STATE_FOCUSED)) if states.contains(state)]
        parts.append("%s %s:%s" % (child.getRoleName(), child.name, ",".join(words)))
    return ";".join(parts)


def heard(event):
    try:
        source = event.source
        if source.getApplication().name != application_name:
            return
        # A screen reader follows a focus claim only when its source still says it is focused as
        # the claim is read.
        if event.type == "object:state-changed:focused" and not (event.detail1 and source.getState().contains(pyatspi.STATE_FOCUSED)):
            return
        log.write("%s|%s|%s|%d\n" % (event.type, source.getRoleName(), source.name, event.detail1))
        parent = source.parent
        if parent is not None and parent.getRoleName() == "list":
            log.write("states|%s\n" % item_states(parent))
    except Exception as error:  # an element gone before it was read
        log.write("unreadable|%s\n" % error)


for kind in ("focus:", "object:state-changed:focused", "object:state-changed:selected", "object:text-caret-moved",
             "object:text-selection-changed", "object:state-changed:showing"):
    pyatspi.Registry.registerEventListener(heard, kind)
# As a screen reader does: the bridge sends renames only to clients that listen for them, and the
# client's library keeps the names it read until then.
pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name")
open(log_path + ".ready", "w").close()
pyatspi.Registry.start()
