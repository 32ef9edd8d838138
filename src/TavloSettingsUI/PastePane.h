// The Paste pane: plain text by default, the per-application paste formats and chains, the
// transform chains with their editor, link cleaning (its exceptions and the built-in rules), the
// merge separator and the paste queue, and paste timing. Every control writes its setting at once;
// the pane keeps no copy. Each time it is shown it reads the remembered paste formats afresh.
//
// The plain-text toggle maps the stored default shape (any of eight) to two states: on exactly for
// plain text; turning it on stores plain text, off stores the original shape, never another one.
#pragma once

#include "TavloSettingsUI/ExcludedAppsList.h"

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

QWidget* makePastePane(const SettingsPaneEnvironment& environment, ApplicationChooser choose = chooseApplications);

} // namespace tavlo::settingsui
