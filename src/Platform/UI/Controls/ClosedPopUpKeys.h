// Keys on a closed pop-up (a QComboBox that is not editable) open its list rather than change
// its choice. Qt's own handling on this desktop moves a closed box's choice at once with the
// arrows, Page Up and Down, Home, End and typed letters, and so commits a setting the user only
// passed over with the keyboard: a Language box relaunches the application, a Return key box
// changes what Enter does in the panel. With this filter those keys open the list at the choice
// shown, where the arrows and letters move a highlight only, Enter or a click chooses, and Esc
// leaves the choice as it was: the pop-up buttons of other desktops and Qt's own on macOS behave
// so. Page Up and Down, Home, End and a typed letter then go on to the opened list and move its
// highlight (a letter to the entry it starts).
//
// Keys with Ctrl, Alt or Super are left alone (Alt+Down already opens the list), as are editable
// boxes, whose text field takes the keys, and boxes whose list is open.
#pragma once

class QApplication;
class QObject;

namespace tavlo::ui {

// Installs the filter for every window of the application; the application owns it, and deleting
// it takes it out again.
QObject* openClosedPopUpsOnKeys(QApplication& application);

} // namespace tavlo::ui
