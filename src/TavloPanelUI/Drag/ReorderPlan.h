// The moves that put dragged clips, as one block in list order, at a place of an ordered list:
// each move takes a clip to an index of the list the previous move produced, and applying them in
// order gives the new order. The clips moved are those needed at each position from the front, not
// necessarily the dragged ones: A, B, C, D, E with B and D dropped at 5 gives (C, 1), (E, 2).
//
// Dragged clips not in the order are ignored; the target index is clamped to the list; a drop that
// changes nothing gives no moves. Quadratic in the list's length at worst.
#pragma once

#include "TavloDomain/ClipID.h"

#include <cstdint>
#include <vector>

namespace tavlo::ReorderPlan {

struct Move {
    ClipID clip;
    std::int64_t index = 0;

    bool operator==(const Move&) const = default;
};

std::vector<Move> moves(const std::vector<ClipID>& dragged, std::int64_t target, const std::vector<ClipID>& order);

} // namespace tavlo::ReorderPlan
