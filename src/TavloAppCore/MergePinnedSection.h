// The panel's history list without a query, with the user's pinned clips as one block at its top
// or bottom, as the pinnedInHistory setting asks.
//
// A pure function of its inputs, run on the caller's thread. A clip belongs to the block only by
// standing in the pinned list (its isPinned flag is not read); a clip in both lists is shown once,
// in the block, with the pinned list's summary. The pinned list is used as given, repeats included.
// The panel model exposes it as its own static and puts the items into its results and the range
// into its pinned-section range.
#pragma once

#include "TavloDomain/ClipSummary.h"
#include "TavloSettings/PinnedHistorySection.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tavlo {

struct MergedHistory {
    // A half-open range of indices into the items.
    struct Range {
        std::size_t lowerBound;
        std::size_t upperBound;

        bool operator==(const Range&) const = default;
    };

    std::vector<ClipSummary> items;
    // The indices of the pinned block; none when no block is shown.
    std::optional<Range> pinnedRange;

    bool operator==(const MergedHistory&) const = default;
};

// `warm` in the order the panel shows it, `pinned` in the order of the block. With placement off or
// no pinned clips, the warm list unchanged and no range. Linear: one set of the pinned identifiers,
// one lookup per warm clip.
MergedHistory mergePinnedSection(const std::vector<ClipSummary>& warm, const std::vector<ClipSummary>& pinned,
                                 PinnedHistorySection placement);

} // namespace tavlo
