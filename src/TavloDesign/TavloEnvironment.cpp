// The view modifiers that write the design system's environment values.
#include "TavloDesign/TavloEnvironment.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/View.h"

namespace tavlo {

ui::View tavloTextScale(const ui::View& view, TavloTextScale scale)
{
    return view.environment(env::tavloTextScale, scale);
}

ui::View tavloSolidBackground(const ui::View& view, bool solid)
{
    return view.environment(env::tavloSolidBackground, solid);
}

ui::View tavloIncreasedContrast(const ui::View& view, bool increased)
{
    return view.environment(env::tavloForcesIncreasedContrast, increased);
}

ui::View tavloAccent(const ui::View& view, std::optional<TavloRGBA> accent)
{
    return view.environment(env::tavloAccentOverride, accent);
}

ui::View tavloAppearance(const ui::View& view, TavloAppearance appearance)
{
    return tavloIncreasedContrast(view.environment(ui::env::colorScheme, colorScheme(appearance)), isIncreasedContrast(appearance));
}

} // namespace tavlo
