#include "TavloAppCore/PinnedSection.h"

#include <unordered_set>

namespace tavlo {

MergedPinnedSection mergePinnedSection(std::vector<ClipSummary> results, const std::vector<ClipSummary>& pinned,
                                       PinnedHistorySection placement)
{
    if (placement == PinnedHistorySection::off || pinned.empty())
        return {std::move(results), std::nullopt};

    std::unordered_set<ClipID> pinnedIDs;
    for (const ClipSummary& clip : pinned)
        pinnedIDs.insert(clip.id);
    std::erase_if(results, [&](const ClipSummary& clip) { return pinnedIDs.contains(clip.id); });

    const std::size_t restCount = results.size();
    if (placement == PinnedHistorySection::top) {
        results.insert(results.begin(), pinned.begin(), pinned.end());
        return {std::move(results), RowRange{0, pinned.size()}};
    }
    results.insert(results.end(), pinned.begin(), pinned.end());
    return {std::move(results), RowRange{restCount, restCount + pinned.size()}};
}

} // namespace tavlo
