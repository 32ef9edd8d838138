// A pop-up (a QComboBox that is not editable) as a screen reader on this desktop reads one. Qt
// 6.4's own interface for it offers neither a text nor a selection, and Orca takes a pop-up's
// chosen entry from one of those alone: it heard the pop-up's label and kind, never what it shows,
// and nothing when the arrow keys changed it. This interface shows the chosen entry as the pop-up's
// text, and has one list item per entry, the chosen one selected, and focused while the pop-up
// has the focus: the arrow keys changing the entry move the screen reader's focus to the entry now
// chosen, which it speaks. The pop-up says it is expandable, and expanded while its list is open
// (Qt 6.4's bridge sends no event for that state: opening the list is heard as the focus moving
// into it, closing it as the focus coming back to the pop-up).
#pragma once

class QAccessibleInterface;
class QComboBox;

namespace tavlo::ui {

// The interface for `box` when it is a pop-up this layer describes; null for an editable one.
QAccessibleInterface* makeAccessiblePopUp(QComboBox& box);

} // namespace tavlo::ui
