/*
 * Derives both ratios from a single luminance, taken once.
 */
#include "TavloPreviews/ColorContrast.h"

#include <algorithm>

namespace tavlo {

ColorContrast ColorContrast::of(const TavloRGBA& color)
{
    constexpr TavloRGBA white{1, 1, 1, 1};
    constexpr TavloRGBA black{0, 0, 0, 1};
    const double luminance = color.composited(white).relativeLuminance();
    // Dividing the lighter by the darker keeps each ratio at 1 or above: luminance 0.5 gives 1.05
    // / 0.55 = 1.9 on white and 0.55 / 0.05 = 11 on black.
    const auto contrast = [luminance](double other) { return (std::max(luminance, other) + 0.05) / (std::min(luminance, other) + 0.05); };
    return ColorContrast{contrast(white.relativeLuminance()), contrast(black.relativeLuminance())};
}

} // namespace tavlo
