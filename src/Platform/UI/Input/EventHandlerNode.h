// What a view does with the pointer and the keyboard: the handlers its event modifiers gave it
// (`onHover`, `onTap`, `help`, `contextMenu`, `onKeyMonitor`, `onKeyPress`, ...). Each modifier makes one node
// with one handler set; a button sets its pressing and tap handlers in one. The event router
// (EventRouter.h) finds them on the path from the view under the pointer up to the root, key
// monitors anywhere in the tree, and key handlers on the path from the focused view up.
#pragma once

#include "Platform/UI/Input/EventModifiers.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Controls/MenuItem.h"
#include "Platform/UI/ViewNode.h"
#include "Platform/UI/Input/WindowKeys.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavlo::ui {

struct DropDelegate;
struct DropTarget;
struct ScrollWheelEvent;

struct EventHandlers {
    // The pointer entered (true) or left (false) the view's hit area.
    std::function<void(bool)> hover;
    // A press that began on the view is down inside its hit area (true) or no longer (false).
    std::function<void(bool)> pressing;
    // A press that began on the view was released inside it: the click count (2 for the second
    // click of a double click) and the modifiers held.
    std::function<void(int, EventModifiers)> tap;
    // The tooltip.
    std::string help;
    // The entries of the view's context menu, built when the menu opens.
    std::function<std::vector<MenuItem>()> contextMenu;
    // Offered every key press of the window first; true consumes it.
    std::function<bool(const KeyPress&)> keyMonitor;
    // Offered the key presses the monitors left while the focus is on the view or inside it.
    std::function<bool(const KeyPress&)> keyPress;
    // The window's own keys around the focus chain (WindowKeys.h).
    std::function<WindowKeyAnswer(const KeyPress&)> windowKeysFirst;
    std::function<bool(const KeyPress&)> windowKeysAfterFocus;
    // The held modifier keys changed: what the window held before, and now.
    std::function<void(EventModifiers before, EventModifiers now)> modifierKeys;
    // The window took (true) or lost the keyboard, with the modifier keys held at that moment.
    std::function<void(bool, EventModifiers)> keyWindow;
    // A drag that began on the view (DragGesture.h), beside its taps and its children's gestures:
    // changes once the pointer moved `dragMinimumDistance` from where it went down (at once for
    // 0), then the end at release; the points are in the view's coordinates. A change carries the
    // modifier keys the window holds then.
    double dragMinimumDistance = 0;
    std::function<void(Point start, Point location, EventModifiers held)> dragChanged;
    std::function<void(Point start, Point location)> dragEnded;
    // What the view takes when something is dropped on it (DropTarget.h).
    std::shared_ptr<const DropTarget> drop;
    // Follows drags that carry one of `dropTypes` over the view (DropDelegate.h).
    std::vector<std::string> dropTypes;
    std::shared_ptr<const DropDelegate> dropDelegate;
    // Offered every scroll-wheel event of the window the view is in, before any view scrolls;
    // true consumes it (View::onWindowScrollWheel).
    std::function<bool(const ScrollWheelEvent&)> windowScrollWheel;
};

class EventHandlerNode final : public PassThroughNode {
public:
    EventHandlerNode(View child, EventHandlers handlers) : PassThroughNode(std::move(child)), handlers_(std::move(handlers)) { }

    const EventHandlers& handlers() const { return handlers_; }
    std::uint8_t roles() const override
    {
        return (handlers_.keyMonitor || handlers_.windowKeysFirst || handlers_.windowKeysAfterFocus ? NodeRoles::routesKeys : 0)
            | (handlers_.windowScrollWheel ? NodeRoles::watchesWindowWheel : 0);
    }

private:
    EventHandlers handlers_;
};

// The handlers of an element's node, when it is an event handler node.
const EventHandlers* eventHandlersOf(const Element& element);

} // namespace tavlo::ui
