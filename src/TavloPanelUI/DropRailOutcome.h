// What a drop of clips on a target of the drop rail comes to. No clips are refused; New Pinboard,
// Queue, Pin and Delete act on the dropped clips; Merge adds each dropped clip not yet collected to
// a copy of the collection (order kept) and merges once it holds two clips or more, else it only
// collects them and waits for more.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloPanelUI/PanelDragState.h"

#include <vector>

namespace tavlo {

struct DropRailOutcome {
    enum class Case { enqueue, merge, collect, pin, delete_, newPinboard, refuse };

    Case outcomeCase = Case::refuse;
    std::vector<ClipID> clips;

    static DropRailOutcome of(DropRailTarget target, const std::vector<ClipID>& dropped, const std::vector<ClipID>& pendingMerge);
    bool operator==(const DropRailOutcome&) const = default;
};

} // namespace tavlo
