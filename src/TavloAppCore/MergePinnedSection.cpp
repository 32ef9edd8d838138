#include "TavloAppCore/MergePinnedSection.h"

#include <unordered_set>

namespace tavlo {

MergedHistory mergePinnedSection(const std::vector<ClipSummary>& warm, const std::vector<ClipSummary>& pinned,
                                 PinnedHistorySection placement)
{
    if (placement == PinnedHistorySection::off || pinned.empty())
        return MergedHistory{warm, std::nullopt};

    std::unordered_set<ClipID> pinnedIDs;
    pinnedIDs.reserve(pinned.size());
    for (const ClipSummary& clip : pinned)
        pinnedIDs.insert(clip.id);

    MergedHistory merged;
    merged.items.reserve(warm.size() + pinned.size());
    if (placement == PinnedHistorySection::top)
        merged.items.insert(merged.items.end(), pinned.begin(), pinned.end());
    for (const ClipSummary& clip : warm) {
        if (!pinnedIDs.contains(clip.id))
            merged.items.push_back(clip);
    }
    if (placement == PinnedHistorySection::top) {
        merged.pinnedRange = MergedHistory::Range{0, pinned.size()};
        return merged;
    }
    const std::size_t blockStart = merged.items.size();
    merged.items.insert(merged.items.end(), pinned.begin(), pinned.end());
    merged.pinnedRange = MergedHistory::Range{blockStart, blockStart + pinned.size()};
    return merged;
}

} // namespace tavlo
