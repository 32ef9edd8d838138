// Keeps a settings question's window title whole in the window manager's title bar.
//
// A message box is only as wide as its text, and the settings' questions repeat that text as the
// window title, which the frame draws in bold beside its own buttons: the bar is then narrower
// than the title, and the window manager cuts it in the middle ("Forget t… minutes?"). The box is
// widened to hold the title, now and whenever the title changes.
#pragma once

class QMessageBox;

namespace tavlo::settingsui {

void keepWindowTitleWhole(QMessageBox& box);

} // namespace tavlo::settingsui
