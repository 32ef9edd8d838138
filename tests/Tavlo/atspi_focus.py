# Records where the keyboard focus goes in the application named argv[1], as a screen reader
# learns it: one line per focus event, "ROLE|NAME|STATES|VALUE", appended to argv[2] as it comes
# (flushed at once). NAME is what a screen reader calls the element: the label that labels it
# where one does (Qt names a pop-up by its chosen entry and points to its label), else its own
# name. STATES are the words a screen reader speaks of the element's state, among
# "checkable", "checked", "expandable", "expanded" and "selected", joined by commas; VALUE is what
# a pop-up or field shows (the chosen entry, the text), empty for other elements. Writes argv[2] +
# ".ready" once it listens. Runs until ended.
import sys

import pyatspi

application_name, log_path = sys.argv[1:3]
log = open(log_path, "a", buffering=1)

SPOKEN_STATES = (("checkable", pyatspi.STATE_CHECKABLE), ("checked", pyatspi.STATE_CHECKED),
                 ("expandable", pyatspi.STATE_EXPANDABLE), ("expanded", pyatspi.STATE_EXPANDED),
                 ("selected", pyatspi.STATE_SELECTED))


def value_of(source):
    """The chosen entry of a pop-up, the text of a field, as a screen reader reads them."""
    role = source.getRole()
    if role == pyatspi.ROLE_COMBO_BOX:
        try:
            selection = source.querySelection()
            if selection.nSelectedChildren > 0:
                return selection.getSelectedChild(0).name
        except NotImplementedError:
            pass
        for index in range(source.childCount):
            child = source.getChildAtIndex(index)
            if child is not None and child.getRole() == pyatspi.ROLE_MENU:
                for entry in range(child.childCount):
                    item = child.getChildAtIndex(entry)
                    if item is not None and item.getState().contains(pyatspi.STATE_SELECTED):
                        return item.name
    if role in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON):
        try:
            text = source.queryText()
            return text.getText(0, text.characterCount)
        except NotImplementedError:
            return ""
    return ""


def label_of(source):
    for relation in source.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names = [relation.getTarget(index).name for index in range(relation.getNTargets())]
            return " ".join(name for name in names if name)
    return ""


def heard(event):
    try:
        source = event.source
        if source.getApplication().name != application_name:
            return
        # As a screen reader does: a focus claim counts only while its source still says it is
        # focused as the claim is read.
        states = source.getState()
        if not event.detail1 or not states.contains(pyatspi.STATE_FOCUSED):
            return
        words = ",".join(word for word, state in SPOKEN_STATES if states.contains(state))
        label = label_of(source)
        value = value_of(source) or (source.name if label and source.getRole() == pyatspi.ROLE_COMBO_BOX else "")
        name = label or ("" if source.getRole() == pyatspi.ROLE_COMBO_BOX else source.name)
        log.write("%s|%s|%s|%s\n" % (source.getRoleName(), name, words, value.replace("\n", " ")))
    except Exception as error:  # an element gone before it was read
        log.write("unreadable|%s||\n" % error)


# Qt's bridge sends a focus move both as "focus:" and as the focused state turning on; the state
# alone is kept, so each move is one line.
pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
# As a screen reader does: the bridge sends renames only to clients that listen for them, and the
# client's library keeps the names it read until then.
pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name")
open(log_path + ".ready", "w").close()
pyatspi.Registry.start()
