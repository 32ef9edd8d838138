/*
 * Settles which operation a delegate shows for a drag, and attaches a delegate with its types to a
 * view by wrapping the view in an event handler node.
 */
#include "Platform/UI/DragDrop/DropDelegate.h"

#include "Platform/UI/Input/EventHandlerNode.h"

namespace tavlo::ui {

DropOperation DropDelegate::proposal(const DropInfo& info) const
{
    // A proposal stands as given and validateDrop is not asked, so a forbidden here wins even
    // where validation would accept.
    if (dropUpdated) {
        if (const std::optional<DropOperation> proposed = dropUpdated(info))
            return *proposed;
    }
    return validate(info) ? DropOperation::copy : DropOperation::forbidden;
}

View onDrop(View content, std::vector<std::string> types, std::shared_ptr<const DropDelegate> delegate)
{
    return View(std::make_shared<const EventHandlerNode>(
        std::move(content), EventHandlers{.dropTypes = std::move(types), .dropDelegate = std::move(delegate)}));
}

} // namespace tavlo::ui
