// The General pane's language row: the system's language first, then each language the
// application ships, named in itself. The choice is not a preference: the shell stores it as an
// override of the preferred languages. Showing the row reads the stored override and selects it
// without storing anything; picking a language other than the stored one stores it (none for the
// system's) and asks whether to restart now. "Later" keeps the stored choice for the next start.
#pragma once

#include "Platform/Text/Locale.h"

class QWidget;

namespace tavlo {
struct SettingsActions;
}

namespace tavlo::settingsui {

// The actions must outlive the row.
QWidget* makeLanguageRow(const SettingsActions& actions, const Locale& locale);

} // namespace tavlo::settingsui
