// Reading the foreground from the environment.
#include "Platform/UI/Drawing/ForegroundPaint.h"

#include "Platform/UI/EnvironmentKeys.h"

namespace tavlo::ui {

Paint foregroundPaint(const EnvironmentValues& environment, Rect bounds)
{
    // The bounds go to the style because a gradient needs a rectangle to span; the label colour
    // ignores them.
    if (const auto& style = environment[env::foregroundStyle])
        return style->resolve(environment, bounds);
    return primaryLabelColor(environment[env::colorScheme]);
}

Color accentOf(std::optional<Color> tint, std::optional<Color> accentColor)
{
    constexpr Color desktopBlue{0.0, 0.478, 1.0, 1};
    // A tint wins even when an accent colour is set too.
    return tint.value_or(accentColor.value_or(desktopBlue));
}

} // namespace tavlo::ui
