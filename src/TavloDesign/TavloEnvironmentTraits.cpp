// Reading the traits from a component's environment.
#include "TavloDesign/TavloEnvironmentTraits.h"

#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloStroke.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"

namespace tavlo {

// The initialisers run in the members' declaration order. `accent` is not among them: it starts
// empty and is settled in the body, since it has two possible sources.
TavloEnvironmentTraits::TavloEnvironmentTraits(ui::Context& context)
    : colorScheme(context.environment(ui::env::colorScheme)), contrast(context.environment(ui::env::colorSchemeContrast)),
      forcesIncreasedContrast(context.environment(env::tavloForcesIncreasedContrast)),
      systemReduceTransparency(context.environment(ui::env::reduceTransparency)),
      solidBackground(context.environment(env::tavloSolidBackground)), systemReduceMotion(context.environment(ui::env::reduceMotion)),
      systemDifferentiateWithoutColor(context.environment(ui::env::differentiateWithoutColor)),
      displayScale(context.environment(ui::env::displayScale)), tavloTextScale(context.environment(env::tavloTextScale))
{
    // The override wins; the desktop's accent is consulted only without one, and is converted to
    // TavloRGBA. With neither set, `accent` stays empty and theme() passes that on.
    if (const std::optional<TavloRGBA>& override = context.environment(env::tavloAccentOverride))
        accent = override;
    else if (const std::optional<ui::Color>& desktop = context.environment(ui::env::accentColor))
        accent = TavloRGBA::from(*desktop);
}

double TavloEnvironmentTraits::hairline() const
{
    // At a display scale of 2 this gives 0.5 points, or 1 point once contrast is increased.
    return TavloStroke::hairlineWidth(displayScale, isIncreasedContrast());
}

double TavloEnvironmentTraits::pixel() const
{
    // The fixed false keeps this at 0.5 points at scale 2 even when hairline() grows to 1.
    return TavloStroke::hairlineWidth(displayScale, false);
}

} // namespace tavlo
