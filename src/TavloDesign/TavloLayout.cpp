// Hashing of card metrics.
#include "TavloDesign/TavloLayout.h"

#include "TavloDomain/HashCombiner.h"

// Equal cards must give equal hashes, so a field may be added here only if Card's equality
// compares it too; otherwise a lookup could miss an equal key.
std::size_t std::hash<tavlo::TavloLayout::Card>::operator()(const tavlo::TavloLayout::Card& card) const noexcept
{
    return tavlo::HashCombiner()
        .add(card.size.width)
        .add(card.size.height)
        .add(card.radius)
        .add(card.gap)
        .add(card.topPadding)
        .add(card.bodyHeight)
        .add(card.mediaInset)
        .add(card.mediaRadius)
        .add(card.textInset)
        .add(card.textLines)
        .add(card.codeLines)
        .value();
}
