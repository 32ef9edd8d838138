// Finding the handlers of a node without knowing its kind.
#include "Platform/UI/Input/EventHandlerNode.h"

#include "Platform/UI/Element.h"

#include <typeinfo>

namespace tavlo::ui {

const EventHandlers* eventHandlersOf(const Element& element)
{
    // Asked of every element of the tree for each key press: an exact type comparison (the node
    // is final) costs less than a cast.
    const ViewNode& node = *element.node;
    return typeid(node) == typeid(EventHandlerNode) ? &static_cast<const EventHandlerNode&>(node).handlers() : nullptr;
}

} // namespace tavlo::ui
