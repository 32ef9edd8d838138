/*
 * Decides what a drop on a rail target leads to, without changing any state.
 */
#include "TavloPanelUI/Drag/DropRailOutcome.h"

#include <algorithm>

namespace tavlo {

std::optional<DropRailOutcome> DropRailOutcome::of(DropRailTarget target, const std::vector<ClipID>& dropped,
                                                   const std::vector<ClipID>& pendingMerge)
{
    using enum Case;
    if (dropped.empty())
        return std::nullopt;
    switch (target) {
    case DropRailTarget::newPinboard:
        return DropRailOutcome{newPinboard, dropped};
    case DropRailTarget::queue:
        return DropRailOutcome{enqueue, dropped};
    case DropRailTarget::pin:
        return DropRailOutcome{pin, dropped};
    case DropRailTarget::delete_:
        return DropRailOutcome{delete_, dropped};
    case DropRailTarget::merge:
        break;
    }
    // Pending clips come first and repeats are skipped: A waiting and A, B dropped gives A, B and
    // a merge, while A dropped on A leaves one clip still waiting.
    std::vector<ClipID> collected = pendingMerge;
    for (const ClipID& clip : dropped)
        if (std::ranges::find(collected, clip) == collected.end())
            collected.push_back(clip);
    // Braced initialisers are evaluated left to right, so the size is read before the list is
    // moved.
    return DropRailOutcome{collected.size() < 2 ? mergeWaiting : merge, std::move(collected)};
}

} // namespace tavlo
