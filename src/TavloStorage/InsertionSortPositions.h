// Positions for members inserted into, or moved within, an ordered list such as a pinboard.
//
// A member's place is a double (pinboard_clip.sort_order); new members take positions in the gap
// between their neighbours, so no other row changes. When floating point leaves no room in the
// gap (equal or adjacent neighbours, magnitudes where adding 1 changes nothing, a neighbour that
// is infinite or NaN) insertionOrders answers none and the caller renumbers the whole list with
// renumberedOrders, inside the same write.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tavlo {

struct InsertionSortPositions {
    // `count` strictly increasing positions, each above `lower` and below `upper` where given;
    // an empty list for a count below 1; none when no such list can be computed.
    static std::optional<std::vector<double>> insertionOrders(std::int64_t count, std::optional<double> lower, std::optional<double> upper);
    // 1.0, 2.0, ..., count.
    static std::vector<double> renumberedOrders(std::int64_t count);
};

} // namespace tavlo
