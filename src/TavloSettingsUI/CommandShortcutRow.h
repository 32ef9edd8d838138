// One row of the panel commands: the command's title, for the two filter commands their fixed
// second combination, the recorder of its binding in "commandBindings", and a button that puts
// the shipped combination back (disabled while the binding is the shipped one). Changes are
// written to the store at once; the panel reads them from there, so the shell is not told.
#pragma once

#include "TavloSettings/CommandID.h"

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

QWidget* makeCommandShortcutRow(CommandID command, const SettingsPaneEnvironment& environment);

} // namespace tavlo::settingsui
