// Where a sheet floating over the shelf sits and points, in the coordinate space
// "tavlo.floatingShelf": the card that last reported its middle for a floating sheet, that middle,
// and the middle the sheet is centred at. All absent until a card reports.
#pragma once

#include "TavloDomain/ClipID.h"

#include <optional>

namespace tavlo {

struct FloatingAnchor {
    std::optional<ClipID> card;
    std::optional<double> cardMidX;
    std::optional<double> sheetMidX;

    bool operator==(const FloatingAnchor&) const = default;
};

} // namespace tavlo
