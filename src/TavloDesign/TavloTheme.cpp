// Making themes and the opacities derived from their accent.
#include "TavloDesign/TavloTheme.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloContrast.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDomain/HashCombiner.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"

#include <cmath>

namespace tavlo {
namespace {

ui::ColorSchemeContrast contrastOf(bool increased)
{
    return increased ? ui::ColorSchemeContrast::increased : ui::ColorSchemeContrast::standard;
}

bool increasedContrastIn(ui::Context& context)
{
    if (context.environment(ui::env::colorSchemeContrast) == ui::ColorSchemeContrast::increased)
        return true;
    return context.environment(env::tavloForcesIncreasedContrast);
}

TavloRGBA accentIn(ui::Context& context, ui::ColorScheme scheme)
{
    if (const std::optional<TavloRGBA>& override = context.environment(env::tavloAccentOverride))
        return *override;
    if (const std::optional<ui::Color>& desktop = context.environment(ui::env::accentColor))
        return TavloRGBA::from(*desktop);
    return scheme == ui::ColorScheme::dark ? TavloColor::referenceAccent.dark : TavloColor::referenceAccent.light;
}

bool reduceTransparencyIn(ui::Context& context)
{
    if (context.environment(ui::env::reduceTransparency))
        return true;
    return context.environment(env::tavloSolidBackground);
}

} // namespace

TavloTheme::TavloTheme(TavloAppearance appearance, bool reduceTransparency, std::optional<TavloRGBA> accent)
    : colorScheme(tavlo::colorScheme(appearance)),
      contrast(contrastOf(tavlo::isIncreasedContrast(appearance))),
      reduceTransparency(reduceTransparency),
      accent(accent.value_or(TavloColor::referenceAccent[appearance]))
{
}

TavloTheme::TavloTheme(ui::Context& context)
    : colorScheme(context.environment(ui::env::colorScheme)),
      contrast(contrastOf(increasedContrastIn(context))),
      reduceTransparency(reduceTransparencyIn(context)),
      accent(accentIn(context, colorScheme))
{
}

double TavloTheme::selectionTintOpacity() const
{
    const TavloAppearance current = appearance();
    return TavloContrast::cappedTintOpacity(accent, current, TavloColor::accentTintSelectionOpacity[current]);
}

double TavloTheme::multiSelectionTintOpacity() const
{
    return std::round(selectionTintOpacity() * TavloColor::accentTintMultiFactor * 100) / 100;
}

bool TavloTheme::isAccentBrand() const
{
    const auto near = [](double left, double right) { return std::abs(left - right) < 0.01; };
    for (TavloAppearance candidate : allAppearances) {
        const TavloRGBA brand = TavloColor::brand().reference(candidate);
        if (near(brand.red, accent.red) && near(brand.green, accent.green) && near(brand.blue, accent.blue))
            return true;
    }
    return false;
}

} // namespace tavlo

std::size_t std::hash<tavlo::TavloTheme>::operator()(const tavlo::TavloTheme& theme) const noexcept
{
    return tavlo::HashCombiner().add(theme.colorScheme).add(theme.contrast).add(theme.reduceTransparency).add(theme.accent).value();
}
