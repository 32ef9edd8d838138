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

// Condenses appearance settings into a theme of scheme, contrast, transparency and accent, then
// derives tint opacities from it. Component code and drawing code share themeFrom(), so both apply
// the same precedence, while current() works from desktop settings without an environment.
ui::ColorSchemeContrast contrastOf(bool increased)
{
    return increased ? ui::ColorSchemeContrast::increased : ui::ColorSchemeContrast::standard;
}

// The theme from environment values read by `read(key)`: through a component's context, which
// records each read, or straight from the environment a view is drawn in.
template <typename Read> TavloTheme themeFrom(Read read)
{
    const ui::ColorScheme scheme = read(ui::env::colorScheme);
    // If the first test holds, the second key is not read, and so not recorded by a context.
    const bool increased =
        read(ui::env::colorSchemeContrast) == ui::ColorSchemeContrast::increased || read(env::tavloForcesIncreasedContrast);
    const bool reduceTransparency = read(ui::env::reduceTransparency) || read(env::tavloSolidBackground);
    TavloRGBA accent = scheme == ui::ColorScheme::dark ? TavloColor::referenceAccent.dark : TavloColor::referenceAccent.light;
    // An override wins over the desktop's accent, which wins over the reference accent of the
    // scheme.
    if (const std::optional<TavloRGBA>& override = read(env::tavloAccentOverride))
        accent = *override;
    else if (const std::optional<ui::Color>& desktop = read(ui::env::accentColor))
        accent = TavloRGBA::from(*desktop);
    return TavloTheme(scheme, contrastOf(increased), reduceTransparency, accent);
}

} // namespace

// The tavlo:: prefix is needed because the member colorScheme hides the free function of that
// name.
TavloTheme::TavloTheme(TavloAppearance appearance, bool reduceTransparency, std::optional<TavloRGBA> accent)
    : colorScheme(tavlo::colorScheme(appearance)), contrast(contrastOf(tavlo::isIncreasedContrast(appearance))),
      reduceTransparency(reduceTransparency), accent(accent.value_or(TavloColor::referenceAccent[appearance]))
{
}

// decltype(auto) passes on a reference as a reference, where plain auto would copy the value.
TavloTheme::TavloTheme(ui::Context& context)
    : TavloTheme(themeFrom([&](const auto& key) -> decltype(auto) { return context.environment(key); }))
{
}

TavloTheme::TavloTheme(const ui::EnvironmentValues& environment)
    : TavloTheme(themeFrom([&](const auto& key) -> decltype(auto) { return environment[key]; }))
{
}

TavloTheme TavloTheme::current(const DesktopAppearance& desktop, bool solidBackground)
{
    TavloRGBA accent = TavloColor::referenceAccent.light;
    if (desktop.accent)
        accent = TavloRGBA{desktop.accent->red, desktop.accent->green, desktop.accent->blue, 1};
    return TavloTheme(desktop.prefersDark ? ui::ColorScheme::dark : ui::ColorScheme::light, contrastOf(desktop.increasedContrast),
                      desktop.reduceTransparency || solidBackground, accent);
}

double TavloTheme::selectionTintOpacity() const
{
    const TavloAppearance current = appearance();
    // The result depends on the accent as well as the appearance, so a new accent can change it.
    return TavloContrast::cappedTintOpacity(accent, current, TavloColor::accentTintSelectionOpacity[current]);
}

double TavloTheme::multiSelectionTintOpacity() const
{
    // Starts from the capped opacity and rounds to hundredths: a product of 0.108 becomes 0.11.
    return std::round(selectionTintOpacity() * TavloColor::accentTintMultiFactor * 100) / 100;
}

bool TavloTheme::isAccentBrand() const
{
    // On components from 0 to 1, two 8-bit steps apart (0.0078) still match; three (0.0118) do
    // not.
    const auto near = [](double left, double right) { return std::abs(left - right) < 0.01; };
    // Checks every appearance, not just the current one, so the light brand colour still counts in
    // a dark theme. Alpha is ignored.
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
