// The sheet that documents the settings without a control (set with tavlo-defaults): for each its
// key, type, default, accepted values and effect, and the two commands that set and reset it as
// selectable text, always left to right. It reads and writes no setting. A modal dialog 520 wide;
// Return closes it. The Data pane presents it.
#pragma once

#include "Platform/Text/Locale.h"

class QDialog;
class QWidget;

namespace tavlo::settingsui {

QDialog* makeHiddenSettingsSheet(const Locale& locale, QWidget* parent = nullptr);

} // namespace tavlo::settingsui
