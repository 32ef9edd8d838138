// What a drop of clips on a target of the drop rail comes to. No clips come to nothing (the drop is
// not taken); New Pinboard, Queue, Pin and Delete act on the dropped clips; Merge adds each
// dropped clip not yet collected to a copy of the collection (order kept) and merges once it holds
// two clips or more, else the collection waits on the target for more.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloPanelUI/Drag/PanelDragState.h"

#include <optional>
#include <vector>

namespace tavlo {

struct DropRailOutcome {
    enum class Case { enqueue, merge, mergeWaiting, pin, delete_, newPinboard };

    Case outcomeCase = Case::enqueue;
    std::vector<ClipID> clips;

    static std::optional<DropRailOutcome> of(DropRailTarget target, const std::vector<ClipID>& dropped,
                                             const std::vector<ClipID>& pendingMerge);
    bool operator==(const DropRailOutcome&) const = default;
};

} // namespace tavlo
