/*
 * Picks the type a target takes from an offer, and attaches the target to a view through an event
 * handler node.
 */
#include "Platform/UI/DragDrop/DropTarget.h"

#include "Platform/UI/Input/EventHandlerNode.h"

#include <algorithm>

namespace tavlo::ui {

std::optional<std::string> DropTarget::acceptedType(const std::vector<std::string>& offered, bool startedInThisProcess) const
{
    if (ownProcessOnly && !startedInThisProcess)
        return std::nullopt;
    // The target's order decides, not the offer's: types b, a against an offer of a, b gives b.
    for (const std::string& type : types) {
        if (std::ranges::find(offered, type) != offered.end())
            return type;
    }
    return std::nullopt;
}

View dropTarget(View content, DropTarget target)
{
    return View(std::make_shared<const EventHandlerNode>(std::move(content),
                                                         EventHandlers{.drop = std::make_shared<const DropTarget>(std::move(target))}));
}

} // namespace tavlo::ui
