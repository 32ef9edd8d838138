// The row of drop targets the panel shows while clips are dragged out of its cells, in place of
// the palette's bottom bar or the shelf's query row: New Pinboard, a hairline, then Queue, Merge,
// Pin and Delete. Every target is always there and always takes the drop; what a target cannot
// do with a clip is settled by the action it leads to. One accessibility container, "Drop
// targets", whose buttons stay reachable.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct DropRail {
    std::shared_ptr<PanelController> controller;
    bool isShelf = false;

    ui::View body(ui::Context& context) const;
    bool operator==(const DropRail&) const = default;
};

} // namespace tavlo
