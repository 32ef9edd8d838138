// Placing the block of pinned clips inside the recent list, as the panel shows it when nothing is
// typed: before the rest, after it, or not at all.
#pragma once

#include "TavloDomain/ClipSummary.h"
#include "TavloSettings/PinnedHistorySection.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tavlo {

// Half-open rows [begin, end) of a list.
struct RowRange {
    std::size_t begin;
    std::size_t end;

    bool operator==(const RowRange&) const = default;
};

struct MergedPinnedSection {
    std::vector<ClipSummary> results;
    std::optional<RowRange> range; // where the pinned block lies; none when no block is shown
};

// With `off` or no pinned clips the list comes back unchanged and without a range. Otherwise every
// clip of the list that is also pinned is taken out (order kept) and the pinned block goes first
// (`top`) or last (`bottom`).
MergedPinnedSection mergePinnedSection(std::vector<ClipSummary> results, const std::vector<ClipSummary>& pinned,
                                       PinnedHistorySection placement);

} // namespace tavlo
