// Backdrops, worst ratios, the label choice and the accent-tint search.
#include "TavloDesign/TavloContrast.h"

#include "TavloDesign/TavloColor.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tavlo::TavloContrast {
namespace {

constexpr TavloRGBA opaqueWhite{1, 1, 1, 1};
constexpr TavloRGBA opaqueBlack{0, 0, 0, 1};
constexpr double tintStep = 0.02;

} // namespace

std::vector<TavloRGBA> backgrounds(Surface surface, TavloAppearance appearance)
{
    if (surface == Surface::solid)
        return {TavloColor::surfaceSolid().reference(appearance)};
    const TavloRGBA layer = TavloColor::legibilityLayer().reference(appearance);
    // White and black are the two extremes of what can show through a translucent layer, so they
    // stand in for an unknown desktop.
    const TavloRGBA overWhite = layer.composited(opaqueWhite);
    const TavloRGBA overBlack = layer.composited(opaqueBlack);
    if (surface == Surface::legibilityLayer)
        return {overWhite, overBlack};
    const TavloRGBA card = TavloColor::surfaceCard().reference(appearance);
    // The card lies on the legibility layer, not directly on the desktop, hence the compositing
    // over the results above.
    return {card.composited(overWhite), card.composited(overBlack)};
}

double worstRatio(const TavloRGBA& foreground, std::span<const TavloRGBA> backdrops)
{
    if (backdrops.empty())
        return 1;
    // A translucent foreground looks different on each backdrop, so it is composited first and the
    // colour actually seen is measured.
    const auto ratioOver = [&](const TavloRGBA& backdrop) { return foreground.composited(backdrop).contrastRatio(backdrop); };
    // Starting from the first ratio rather than infinity keeps a ratio that is not a number.
    double worst = ratioOver(backdrops.front());
    // The order of the arguments matters: `std::min` returns its first one when the comparison is
    // false, so a NaN from the first backdrop stays the result.
    for (const TavloRGBA& backdrop : backdrops.subspan(1))
        worst = std::min(worst, ratioOver(backdrop));
    return worst;
}

double worstRatio(const TavloRGBA& foreground, Surface surface, TavloAppearance appearance)
{
    return worstRatio(foreground, backgrounds(surface, appearance));
}

bool prefersDarkLabel(const TavloRGBA& background)
{
    const TavloRGBA backdrop[] = {background};
    // With a single backdrop the worst ratio is simply the ratio on it. Both labels are taken in
    // the light appearance, so the answer depends on the background alone.
    const double darkRatio = worstRatio(TavloColor::contentLabelDark().reference(TavloAppearance::light), backdrop);
    const double lightRatio = worstRatio(TavloColor::contentLabelLight().reference(TavloAppearance::light), backdrop);
    if (std::isnan(darkRatio) || std::isnan(lightRatio))
        return false;
    return darkRatio >= lightRatio;
}

double cappedTintOpacity(const TavloRGBA& accent, TavloAppearance appearance, double tableOpacity)
{
    assert(tableOpacity >= 0 && tableOpacity <= 1);
    // Counting whole steps avoids the drift of repeated subtraction. Rounding goes to the nearest
    // step, so 0.125 starts at 6 steps (0.12), 0.035 starts at 2 (0.04), and 0.009 gives no step
    // and returns 0.
    const auto steps = static_cast<int>(std::round(tableOpacity / tintStep));
    if (steps < 1)
        return 0;
    const double required = isIncreasedContrast(appearance) ? enhancedMinimum : textMinimum;
    const TavloRGBA text = TavloColor::textSecondary().reference(appearance);
    const std::vector<TavloRGBA> layers = backgrounds(Surface::legibilityLayer, appearance);
    std::vector<TavloRGBA> tinted(layers.size());
    // Going downwards makes the first candidate that passes the largest one. The `tinted` buffer
    // is overwritten in full on each round.
    for (int step = steps; step >= 1; --step) {
        const double candidate = step * tintStep;
        std::transform(layers.begin(), layers.end(), tinted.begin(),
                       [&](const TavloRGBA& layer) { return accent.opacity(candidate).composited(layer); });
        if (worstRatio(text, tinted) >= required)
            return candidate;
    }
    return 0;
}

} // namespace tavlo::TavloContrast
