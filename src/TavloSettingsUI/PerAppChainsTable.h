// The per-application chains of the Paste pane: every application whose profile names a transform
// chain, with a picker of the stored chains and a remove button that clears the chain and keeps
// the rest of the profile. "Add Application…" (offered only while a chain exists) asks for an
// application's .desktop file and gives that application the first chain; the user then picks the
// wanted one in its line. A profile naming a chain that is no longer stored shows no selection.
#pragma once

#include "TavloSettingsUI/ExcludedAppsList.h"

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

struct PerAppChainsTable {
    // Each line is named by its application's identifier; the add button "settings.paste.perAppChains.add".
    static QWidget* make(const SettingsPaneEnvironment& environment, ApplicationChooser choose = chooseApplications);
};

} // namespace tavlo::settingsui
