// The four appearances every colour of the design system exists in: light and dark, each in a
// standard and an increased-contrast form.
//
// The index carries two flags: bit 0 set means dark, bit 1 set means increased contrast.
#pragma once

#include "Platform/UI/Drawing/ColorScheme.h"
#include "Platform/UI/Drawing/ColorSchemeContrast.h"

#include <array>

namespace tavlo {

enum class TavloAppearance {
    light,
    dark,
    increasedContrastLight,
    increasedContrastDark,
};

inline constexpr std::array<TavloAppearance, 4> allAppearances{
    TavloAppearance::light,
    TavloAppearance::dark,
    TavloAppearance::increasedContrastLight,
    TavloAppearance::increasedContrastDark,
};

constexpr TavloAppearance appearance(bool isDark, bool isIncreasedContrast)
{
    return static_cast<TavloAppearance>((isIncreasedContrast ? 2 : 0) + (isDark ? 1 : 0));
}

// Any contrast other than increased counts as standard.
constexpr TavloAppearance appearance(ui::ColorScheme scheme, ui::ColorSchemeContrast contrast)
{
    return appearance(scheme == ui::ColorScheme::dark, contrast == ui::ColorSchemeContrast::increased);
}

constexpr bool isDark(TavloAppearance appearance)
{
    return (static_cast<int>(appearance) & 1) != 0;
}

constexpr bool isIncreasedContrast(TavloAppearance appearance)
{
    return (static_cast<int>(appearance) & 2) != 0;
}

constexpr ui::ColorScheme colorScheme(TavloAppearance appearance)
{
    return isDark(appearance) ? ui::ColorScheme::dark : ui::ColorScheme::light;
}

} // namespace tavlo
