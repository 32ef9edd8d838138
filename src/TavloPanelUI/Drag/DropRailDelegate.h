// How one target of the drop rail follows a drag of clips: it takes only drags that carry the
// clip reference (text, files and other applications' drags are refused), lights itself while the
// drag is over it, lets a late exit of a target the drag already left keep the new target lit,
// proposes a move for Delete and a copy elsewhere, and hands the dropped clips to the controller.
// A drop the panel did not record (its drag state is empty) is taken at once and reaches the
// controller once its reference has loaded; a reference that does not load does nothing.
#pragma once

#include "Platform/UI/DragDrop/DropDelegate.h"
#include "TavloPanelUI/Drag/PanelDragState.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class PanelController;

struct DropRailDelegate {
    std::weak_ptr<PanelController> controller;
    DropRailTarget target = DropRailTarget::queue;

    static std::vector<std::string> dropTypes();
    std::shared_ptr<const ui::DropDelegate> delegate() const;
};

} // namespace tavlo
