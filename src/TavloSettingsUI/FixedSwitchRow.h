// A switch row the user cannot change, showing a fixed state: a rule that always holds (copies
// marked concealed are never saved), or a protection this desktop cannot give, shown off so it
// promises nothing. No setting lies behind it; a stored value stays as it is.
#pragma once

#include "Platform/Text/Locale.h"

#include <string>

class QWidget;

namespace tavlo::settingsui {

QWidget* makeFixedSwitchRow(const std::string& titleKey, bool on, const std::string& secondLineKey, const Locale& locale);

} // namespace tavlo::settingsui
