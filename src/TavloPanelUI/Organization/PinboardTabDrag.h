// Makes a pinboard's scope tab a drag source: the drag carries the pinboard's reference
// (PinboardDragReference.h) for this process alone, so another application is offered nothing,
// and shows the tab itself as its drag image. Tabs without a pinboard (History, Pinned,
// Snippets) are returned unchanged. A drop on another tab of the same group reorders the
// pinboards (ScopeDropRule.h).
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/Pinboard.h"

#include <optional>

namespace tavlo {

struct PinboardTabDrag {
    std::optional<Pinboard> board;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const PinboardTabDrag&) const = default;
};

} // namespace tavlo
