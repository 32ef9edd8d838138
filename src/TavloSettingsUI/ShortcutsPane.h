// The Shortcuts page: the global hotkeys of the fixed actions, the panel's rebindable commands
// (with a filter), the per-item and per-transform shortcuts, the applications the panel's shortcut
// passes through to, quick paste, the peek settings, and buttons for the shortcut sheet and for
// restoring the shipped shortcuts (after a confirmation). Rows read and write the preferences at
// once; the page keeps only the command filter, the per-item kind and the open confirmation.
#pragma once

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

QWidget* makeShortcutsPane(const SettingsPaneEnvironment& environment);

} // namespace tavlo::settingsui
