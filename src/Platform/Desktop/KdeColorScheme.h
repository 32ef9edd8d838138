// The accent of KDE Plasma's colour scheme, for a Plasma whose Settings portal gives no
// "accent-color": kdeglobals' [General] "AccentColor" (set when the user picks an accent), else the
// scheme's selection colour ([Colors:Selection] "BackgroundNormal"). Both are written "r,g,b" in
// bytes; anything else is no accent.
#pragma once

#include "Platform/Desktop/DesktopAppearance.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace tavlo {

std::optional<DesktopAccentColor> kdeAccentColor(const std::filesystem::path& kdeglobals);

// The session's kdeglobals ($XDG_CONFIG_HOME, else ~/.config) when `currentDesktop` (the value of
// $XDG_CURRENT_DESKTOP, a colon-separated list) names KDE; none on any other desktop.
std::optional<std::filesystem::path> sessionKdeGlobals(std::string_view currentDesktop);

} // namespace tavlo
