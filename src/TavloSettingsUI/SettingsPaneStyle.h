// How the sidebar shows a settings pane: its title ("settings.pane." and the raw value), its
// symbol and the tint of the tile behind the symbol.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavlo {
class Locale;
class TavloColorToken;
enum class SettingsPane : std::uint8_t;
} // namespace tavlo

namespace tavlo::settingsui {

std::string settingsPaneTitleKey(SettingsPane pane);
std::string settingsPaneTitle(SettingsPane pane, const Locale& locale);
std::string_view settingsPaneSymbolName(SettingsPane pane);
TavloColorToken settingsPaneTint(SettingsPane pane);

} // namespace tavlo::settingsui
