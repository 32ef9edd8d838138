// The view modifiers that write the design system's environment values.
#include "TavloDesign/TavloEnvironment.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/View.h"

namespace tavlo {

// The returned modifier keeps a pointer to the key, which is a global and so outlives it. Two
// writes are equal when they name the same key and value.
TavloEnvironmentWrite<TavloTextScale> tavloTextScale(TavloTextScale scale)
{
    return {&env::tavloTextScale, scale};
}

TavloEnvironmentWrite<bool> tavloSolidBackground(bool solid)
{
    return {&env::tavloSolidBackground, solid};
}

TavloEnvironmentWrite<bool> tavloIncreasedContrast(bool increased)
{
    return {&env::tavloForcesIncreasedContrast, increased};
}

TavloEnvironmentWrite<std::optional<TavloRGBA>> tavloAccent(std::optional<TavloRGBA> accent)
{
    // An empty optional is written too, so it clears an accent set further out.
    return {&env::tavloAccentOverride, accent};
}

ui::View TavloAppearanceModifier::body(ui::Context&, const ui::View& content) const
{
    // Both values are written each time, so the innermost pinned appearance wins.
    return content.environment(ui::env::colorScheme, colorScheme(appearance))
        .environment(env::tavloForcesIncreasedContrast, isIncreasedContrast(appearance));
}

TavloAppearanceModifier tavloAppearance(TavloAppearance appearance)
{
    return {appearance};
}

} // namespace tavlo
