// The General pane: starting at login, what Return and a click do in the panel and what follows a
// paste, how a saved clip is signalled, the tray icon and its recent clips, sounds, the interface
// language (stored by the shell, taking effect at the next start, with an offer to restart) and
// the screen-reader announcement, then the updates section. Haptic feedback, which this desktop
// cannot give, is shown disabled with a note and its stored value left alone.
#pragma once

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

QWidget* makeGeneralPane(const SettingsPaneEnvironment& environment);

} // namespace tavlo::settingsui
