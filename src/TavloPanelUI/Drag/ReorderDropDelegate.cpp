/*
 * Builds a cell's drop delegate from its four handlers, asking `accepts` again at each pointer
 * move so that `hovered` never runs for a refused drag.
 */
#include "TavloPanelUI/Drag/ReorderDropDelegate.h"

namespace tavlo {

std::shared_ptr<const ui::DropDelegate> reorderDropDelegate(ReorderDropHandlers handlers)
{
    // Copied, not moved, because both validation and the update callback need it.
    const auto accepts = handlers.accepts;
    return std::make_shared<const ui::DropDelegate>(ui::DropDelegate{
        .validateDrop = accepts,
        .dropUpdated = [accepts, hovered = std::move(handlers.hovered)](const ui::DropInfo& info) -> std::optional<ui::DropOperation> {
            if (!accepts(info))
                return ui::DropOperation::forbidden;
            hovered(info);
            return ui::DropOperation::move;
        },
        .dropExited = std::move(handlers.exited),
        .performDrop = std::move(handlers.perform),
    });
}

} // namespace tavlo
