/*
 * Settles a card's size and compactness once, when the metrics are made, so later code reads the
 * stored result and needs no text scale.
 */
#include "TavloPreviews/CardMetrics.h"

#include <string_view>

namespace tavlo {

CardMetrics::CardMetrics(ClipCardDensity density, TavloTextScale scale, std::optional<ui::Size> sizeOverride)
    : density(density), size(sizeOverride.value_or(cardSize(density, scale))),
      isCompact(density == ClipCardDensity::compact || size.height < scaledMetric(scale, TavloLayout::Card::comfortable.bodyHeight))
{
}

const TavloLayout::Card& CardMetrics::preset() const
{
    return isCompact ? TavloLayout::Card::compact : card(density);
}

} // namespace tavlo

std::size_t std::hash<tavlo::CardMetrics>::operator()(const tavlo::CardMetrics& metrics) const noexcept
{
    std::size_t hash = std::hash<std::string_view>{}(tavlo::rawValue(metrics.density));
    hash = hash * 31 + std::hash<double>{}(metrics.size.width);
    hash = hash * 31 + std::hash<double>{}(metrics.size.height);
    return hash * 31 + metrics.isCompact;
}
