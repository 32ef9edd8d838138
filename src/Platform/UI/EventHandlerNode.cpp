// Finding the handlers of a node without knowing its kind.
#include "Platform/UI/EventHandlerNode.h"

#include "Platform/UI/Element.h"

namespace tavlo::ui {

const EventHandlers* eventHandlersOf(const Element& element)
{
    const auto* node = dynamic_cast<const EventHandlerNode*>(element.node.get());
    return node != nullptr ? &node->handlers() : nullptr;
}

} // namespace tavlo::ui
