// The contrast checks of the design system: what can show behind a kind of surface, the worst
// contrast of a colour over those backdrops, whether a label on a coloured ground should be the
// dark or the light one, and the largest accent-tint opacity that keeps secondary text legible.
//
// Token colours are taken for an appearance (`TavloColorToken::reference`), so the checks are pure
// functions of their arguments.
#pragma once

#include "TavloDesign/TavloAppearance.h"
#include "TavloDesign/TavloRGBA.h"

#include <array>
#include <span>
#include <vector>

namespace tavlo::TavloContrast {

enum class Surface { legibilityLayer, card, solid };

inline constexpr std::array<Surface, 3> allSurfaces{Surface::legibilityLayer, Surface::card, Surface::solid};

// The ratio secondary text keeps in the standard appearances, and in the increased-contrast ones.
inline constexpr double textMinimum = 4.5;
inline constexpr double enhancedMinimum = 7.0;
// A lower ratio for graphics, offered to callers; no check here uses it.
inline constexpr double graphicMinimum = 3.0;

// The legibility layer over opaque white and over opaque black; the card over each of those; the
// solid surface alone.
std::vector<TavloRGBA> backgrounds(Surface surface, TavloAppearance appearance);
// The smallest contrast of the foreground drawn over each backdrop against that backdrop; 1 when
// there are no backdrops.
double worstRatio(const TavloRGBA& foreground, std::span<const TavloRGBA> backdrops);
double worstRatio(const TavloRGBA& foreground, Surface surface, TavloAppearance appearance);
// True when the dark content label (`TavloColor::contentLabelDark`) reads at least as well on the
// background as the light one; false when either ratio is not a number.
bool prefersDarkLabel(const TavloRGBA& background);
// The largest multiple of 0.02, from `tableOpacity` (a finite value in 0...1, rounded to the step)
// down, at which the accent may tint the legibility layer and secondary text still keeps its
// required ratio; 0 when no step passes.
double cappedTintOpacity(const TavloRGBA& accent, TavloAppearance appearance, double tableOpacity);

} // namespace tavlo::TavloContrast
