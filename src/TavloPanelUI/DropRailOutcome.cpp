/*
 * Decides what a drop does without performing it; the pending collection is only read, so storing
 * the returned clips is left to the caller.
 */
#include "TavloPanelUI/DropRailOutcome.h"

#include <algorithm>

namespace tavlo {

DropRailOutcome DropRailOutcome::of(DropRailTarget target, const std::vector<ClipID>& dropped,
                                    const std::vector<ClipID>& pendingMerge)
{
    using enum Case;
    if (dropped.empty())
        return {refuse, {}};
    switch (target) {
    case DropRailTarget::newPinboard: return {newPinboard, dropped};
    case DropRailTarget::queue: return {enqueue, dropped};
    case DropRailTarget::pin: return {pin, dropped};
    case DropRailTarget::delete_: return {delete_, dropped};
    case DropRailTarget::merge: break;
    }
    std::vector<ClipID> collected = pendingMerge;
    // Searching the growing copy also drops repeats within one drop: A pending and B, B dropped
    // gives A, B and merges, while A dropped on A still collects.
    for (const ClipID& clip : dropped)
        if (std::ranges::find(collected, clip) == collected.end())
            collected.push_back(clip);
    return {collected.size() < 2 ? collect : merge, std::move(collected)};
}

} // namespace tavlo
