// The confirmation before a pinboard is deleted. It says that clips are never deleted with it,
// names how many clips a manual pinboard holds once they are counted (a count taken once per
// sheet; a smart pinboard is never counted), and on confirmation:
// 1. switches the panel to History first when it shows this pinboard,
// 2. deletes it (the organization model keeps the undo record),
// 3. on failure re-enables the confirm button and stays open, showing nothing of the failure;
//    on success removes the global shortcut bound to open this pinboard (others stay) and closes.
// Cancel (Esc) closes at once, even while the deletion runs; the deletion still completes.
#pragma once

#include "TavloDomain/Pinboard.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct DeletePinboardSheet {
    std::shared_ptr<PanelController> controller;
    Pinboard board;

    ui::View body(ui::Context& context) const;
    bool operator==(const DeletePinboardSheet&) const = default;
};

} // namespace tavlo
