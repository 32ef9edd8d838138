// The sentence a shortcut field shows under a combination the validator did not accept: why it is
// refused, or who already uses it. Where the owner is one of Tavlo's global shortcuts it is named
// by its title, which needs the settings' models.
#pragma once

#include "TavloSettingsUI/ShortcutValidator.h"

#include <string>

namespace tavlo {
class Locale;
}

namespace tavlo::settingsui {

class SettingsContext;

std::string shortcutVerdictText(const ShortcutVerdict& verdict, const SettingsContext* settings, const Locale& locale);

} // namespace tavlo::settingsui
