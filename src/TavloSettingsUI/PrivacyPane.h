// The Privacy pane: the application lock, the never-save applications, window titles and content
// never saved, copies marked concealed, secrets (their kinds, how long they live, patterns that
// are never secret), one-time codes, hiding from screen capture, and the privacy ledger.
//
// Two switches cannot take effect on X11 and are shown off and disabled with a note, their stored
// values kept: hiding the panel from screen capture (the window system has no such protection).
// Window titles come from the window manager without any permission, so their list is always
// enabled here.
#pragma once

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

QWidget* makePrivacyPane(const SettingsPaneEnvironment& environment);

} // namespace tavlo::settingsui
