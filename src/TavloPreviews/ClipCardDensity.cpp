/*
 * Maps a density to its shared layout preset and scales that preset's width and body height for
 * the text scale.
 */
#include "TavloPreviews/ClipCardDensity.h"

namespace tavlo {

const TavloLayout::Card& card(ClipCardDensity density)
{
    switch (density) {
    case ClipCardDensity::compact:
        return TavloLayout::Card::compact;
    case ClipCardDensity::comfortable:
        return TavloLayout::Card::comfortable;
    case ClipCardDensity::gallery:
        return TavloLayout::Card::gallery;
    }
    // Reached for a value outside the enumerators, such as a cast integer.
    return TavloLayout::Card::comfortable;
}

ui::Size cardSize(ClipCardDensity density, TavloTextScale scale)
{
    const TavloLayout::Card& preset = card(density);
    return ui::Size{scaledMetric(scale, preset.size.width), scaledMetric(scale, preset.bodyHeight)};
}

} // namespace tavlo
