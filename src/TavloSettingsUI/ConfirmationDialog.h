// The settings' window-modal question before a deletion or a merge: the question as a visible
// title, an optional message under it, the confirming button and Cancel, which is the default and
// answers Escape. `confirmed` runs on the confirming button only; `closed` runs however the dialog
// goes away (either button, Escape, the window manager), after `confirmed`.
#pragma once

#include <functional>

class QMessageBox;
class QString;
class QWidget;

namespace tavlo {
class Locale;
}

namespace tavlo::settingsui {

// The buttons are named "confirm" and "cancel"; the dialog is deleted once closed.
QMessageBox* openConfirmation(QWidget* parent, const QString& title, const QString& message, const QString& confirmTitle, bool destructive,
                              const Locale& locale, std::function<void()> confirmed, std::function<void()> closed = {});

} // namespace tavlo::settingsui
