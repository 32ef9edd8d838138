// A clip cell of a list kept in a hand-made order (a manual pinboard, Pinned sorted by hand) as a
// drop target for dragged clips: it takes only clip references, records before or after its clip
// in the drag state as the pointer moves (only when that changes, so moving within one half wakes
// no view), shows the caret when the insertion names its clip, and on the drop asks the
// controller to move the clips there. A drop the panel recorded moves the recorded clips; one it
// did not is taken at once and moves the referenced clips once they have loaded. Leaving the cell
// clears the insertion only when it still names this cell's clip, so a late exit does not wipe
// the next cell's caret.
#pragma once

#include "Platform/UI/DragDrop/DropDelegate.h"
#include "Platform/UI/Layout/LayoutDirection.h"
#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <memory>

namespace tavlo {

class PanelController;
class PanelDragState;

// The caret of one cell, when the shared insertion names its clip.
struct InsertionCaret {
    std::shared_ptr<PanelDragState> state;
    ClipID clip;
    bool isHorizontal = false;

    ui::View body(ui::Context& context) const;
    bool operator==(const InsertionCaret&) const = default;
};

struct ClipReorderDelegate {
    std::weak_ptr<PanelController> controller;
    ClipID clip;
    bool isHorizontal = false;
    // The cell's length along its axis when the delegate was made.
    double extent = 0;
    // The layout direction of the cell, which mirrors the halves of a lane.
    ui::LayoutDirection direction = ui::LayoutDirection::leftToRight;

    bool insertionAfter(ui::Point location) const;
    std::shared_ptr<const ui::DropDelegate> delegate() const;
};

struct ClipReorderDrop {
    std::shared_ptr<PanelController> controller;
    ClipID clip;
    bool isHorizontal = false;
    // The length the cell starts with until it is measured.
    double extent = 0;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const ClipReorderDrop&) const = default;
};

} // namespace tavlo
