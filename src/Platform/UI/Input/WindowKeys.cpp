/*
 * Carries both key handlers into one event handler node around the content; an unset handler stays
 * an empty function.
 */
#include "Platform/UI/Input/WindowKeys.h"

#include "Platform/UI/Input/EventHandlerNode.h"
#include "Platform/UI/View.h"

namespace tavlo::ui {

View WindowKeys::body(Context&, const View& content) const
{
    return View(
        std::make_shared<const EventHandlerNode>(content, EventHandlers{.windowKeysFirst = first, .windowKeysAfterFocus = afterFocus}));
}

} // namespace tavlo::ui
