// Every handler found is copied before any runs: a handler may change what the tree holds.
#include "Platform/UI/Input/EventRouter.h"

#include "Platform/UI/DragDrop/DropDelegate.h"
#include "Platform/UI/DragDrop/DropInfo.h"
#include "Platform/UI/DragDrop/DropTarget.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventHandlerNode.h"
#include "Platform/UI/Input/ShortcutRouting.h"
#include "Platform/UI/Input/FocusManager.h"
#include "Platform/UI/Input/ScrollWheelEvent.h"
#include "Platform/UI/ViewNode.h"
#include "Platform/UI/ViewTree.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>

namespace tavlo::ui {
namespace {

// Calls run in the order they were gathered, so the order in which the methods below push them is
// the order the views hear them. Each call owns a copy of its handler and arguments, so none
// depends on an element still being there.
void run(const std::vector<std::function<void()>>& calls)
{
    for (const auto& call : calls)
        call();
}

bool contains(const std::vector<Element*>& elements, const Element* element)
{
    return std::find(elements.begin(), elements.end(), element) != elements.end();
}

bool isEnabled(const Element& element)
{
    return element.environment[env::isEnabled];
}

// The elements of the tree in front-to-back order (the reverse of drawing order, near enough for
// handlers that are not placed: keys go to whichever consumes them first).
void collectFrontToBack(Element& element, std::vector<Element*>& elements)
{
    elements.push_back(&element);
    for (auto child = element.children.rbegin(); child != element.children.rend(); ++child)
        collectFrontToBack(**child, elements);
}

// The window's keys of the tree in front-to-back order, gathered in one walk: every key press
// looks at every element. A plain key monitor consumes or passes.
struct WindowKeyHandlers {
    std::vector<std::function<WindowKeyAnswer(const KeyPress&)>> first;
    std::vector<std::function<bool(const KeyPress&)>> afterFocus;
};

void collectKeyMonitors(Element& element, WindowKeyHandlers& handlers)
{
    // The walk trusts mayHold to answer for the whole subtree: a key handler below an element that
    // answers false here would never hear a press.
    if (!element.mayHold(NodeRoles::routesKeys))
        return;
    if (const EventHandlers* found = eventHandlersOf(element); found != nullptr) {
        // On one element the plain monitor is asked before windowKeysFirst. Wrapped this way it
        // can only consume or pass, never leave the press to the focus.
        if (found->keyMonitor)
            handlers.first.emplace_back([monitor = found->keyMonitor](const KeyPress& press) {
                return monitor(press) ? WindowKeyAnswer::consume : WindowKeyAnswer::pass;
            });
        if (found->windowKeysFirst)
            handlers.first.push_back(found->windowKeysFirst);
        if (found->windowKeysAfterFocus)
            handlers.afterFocus.push_back(found->windowKeysAfterFocus);
    }
    for (auto child = element.children.rbegin(); child != element.children.rend(); ++child)
        collectKeyMonitors(**child, handlers);
}

// The first answer that is not a pass, front to back.
WindowKeyAnswer firstAnswer(const std::vector<std::function<WindowKeyAnswer(const KeyPress&)>>& handlers, const KeyPress& press)
{
    // leaveToFocus ends the round just as consume does: handlers further back are not asked,
    // though the press itself goes on.
    for (const auto& handler : handlers)
        if (const WindowKeyAnswer answer = handler(press); answer != WindowKeyAnswer::pass)
            return answer;
    return WindowKeyAnswer::pass;
}

// The window wheel monitors of the tree in front-to-back order, each with its view's frame,
// gathered in one walk that enters only subtrees which may hold one: every wheel event of a
// scroll visits them, and a shelf of cards holds thousands of elements and one monitor.
void collectWindowWheelMonitors(Element& element, std::vector<std::pair<std::function<bool(const ScrollWheelEvent&)>, Rect>>& monitors)
{
    if (!element.mayHold(NodeRoles::watchesWindowWheel))
        return;
    if (const EventHandlers* found = eventHandlersOf(element); found != nullptr && found->windowScrollWheel)
        monitors.emplace_back(found->windowScrollWheel, element.frame);
    for (auto child = element.children.rbegin(); child != element.children.rend(); ++child)
        collectWindowWheelMonitors(**child, monitors);
}

// One call of the handler each view of the tree has for `member`, front to back, with `arguments`.
template <typename... Arguments>
std::vector<std::function<void()>> callsToEvery(Element& root, std::function<void(Arguments...)> EventHandlers::*member,
                                                std::type_identity_t<Arguments>... arguments)
{
    // The argument types are deduced from the member alone (type_identity_t keeps the arguments
    // out of deduction), so what is passed converts to what the handler takes. This walk visits
    // the whole tree, with no role to skip subtrees by.
    std::vector<Element*> elements;
    collectFrontToBack(root, elements);
    std::vector<std::function<void()>> calls;
    for (Element* element : elements) {
        if (const EventHandlers* found = eventHandlersOf(*element); found != nullptr && found->*member)
            calls.push_back([handler = found->*member, arguments...] { handler(arguments...); });
    }
    return calls;
}

// The focus move a key asks for: Tab within a section, Ctrl+Tab and F6 between sections, each
// backwards with Shift.
std::optional<FocusStep> focusStepOf(const KeyPress& press)
{
    // Shift is taken out first so that the rest can be compared exactly. Ctrl+Shift+Tab leaves
    // ctrl and gives previousSection; Alt+Tab leaves alt, matches neither test and gives no step.
    const bool backwards = press.modifiers.contains(EventModifiers::shift);
    const EventModifiers others = press.modifiers.without(EventModifiers::shift);
    if (press.key == KeyPress::Key::tab && others.isEmpty())
        return backwards ? FocusStep::previous : FocusStep::next;
    if ((press.key == KeyPress::Key::tab && others == EventModifiers::ctrl) || (press.functionKey == 6 && others.isEmpty()))
        return backwards ? FocusStep::previousSection : FocusStep::nextSection;
    return std::nullopt;
}

} // namespace

// The list runs from the hit view up through its parents to the root, and the loops that let the
// innermost view win rely on that order. A point that hits nothing gives an empty list.
std::vector<Element*> EventRouter::underPointer(Point point)
{
    std::vector<Element*> under;
    Element& root = tree_.rootElement();
    for (Element* element = root.node->hitTest(root, point); element != nullptr; element = element->parent)
        under.push_back(element);
    return under;
}

void EventRouter::pointerMoved(Point point)
{
    // The raw pointers in `under` are good only while the tree stays as it is, so everything that
    // reads them comes before run. The selection is told first too, so handlers run with the
    // router's own state up to date.
    std::vector<Element*> under = underPointer(point);
    Calls calls = updateHover(under);
    updatePress(under, calls);
    moveDrags(point, calls);
    selection_.moved(point);
    run(calls);
}

void EventRouter::beginDrags(const std::vector<Element*>& under, Point point, Calls& calls)
{
    // Drags are independent of the press target, so several nested views may each follow the same
    // press. Disabled views are left out here, once, at the start.
    drags_.clear();
    for (const Element* element : under) {
        const EventHandlers* handlers = eventHandlersOf(*element);
        if (handlers == nullptr || !handlers->dragChanged || !isEnabled(*element))
            continue;
        // The origin is kept from the moment of the press, so a view that moves while dragged
        // still gets its locations in one fixed system. With an origin of (100, 50), a press at
        // (110, 60) starts at (10, 10).
        const Point origin = element->frame.origin;
        drags_.push_back(Drag{.origin = origin,
                              .start = Point{point.x - origin.x, point.y - origin.y},
                              .minimumDistance = handlers->dragMinimumDistance,
                              .changed = handlers->dragChanged,
                              .ended = handlers->dragEnded});
    }
    // Needed for a minimum distance of 0: the pointer has moved 0, which is not less than 0, so
    // that drag starts with the press itself.
    moveDrags(point, calls);
}

void EventRouter::moveDrags(Point point, Calls& calls)
{
    for (Drag& drag : drags_) {
        const Point location{point.x - drag.origin.x, point.y - drag.origin.y};
        // Reaching the distance exactly is enough: from (10, 10) to (13, 14) is 5, which starts a
        // drag with a minimum of 5. Once started, a drag keeps hearing changes even when the
        // pointer comes back near its start.
        if (!drag.started && std::hypot(location.x - drag.start.x, location.y - drag.start.y) < drag.minimumDistance)
            continue;
        drag.started = true;
        calls.push_back([changed = drag.changed, start = drag.start, location, held = held_] { changed(start, location, held); });
    }
}

void EventRouter::endDrags(Point point, Calls& calls)
{
    for (const Drag& drag : drags_) {
        // A drag that never covered its minimum distance ends silently, so its view hears neither
        // a change nor an end.
        if (drag.started && drag.ended)
            calls.push_back([ended = drag.ended, start = drag.start, location = Point{point.x - drag.origin.x, point.y - drag.origin.y}] {
                ended(start, location);
            });
    }
    drags_.clear();
}

void EventRouter::pointerLeft()
{
    // An empty list means nothing is under the pointer: hovered views hear false and a held press
    // shows as outside. The press and the drags are kept, so coming back with the button down
    // shows the press again.
    Calls calls = updateHover({});
    updatePress({}, calls);
    run(calls);
}

EventRouter::Calls EventRouter::updateHover(const std::vector<Element*>& under)
{
    // Compares the last hovered views with the ones now under the pointer. If A holds B and C, all
    // with hover handlers, moving from B to C tells B false, then C true, and A nothing.
    Calls calls;
    std::vector<Element*> stillHovered;
    // Inner views leave first: the hovered list runs from outer to inner.
    for (auto reference = hovered_.rbegin(); reference != hovered_.rend(); ++reference) {
        Element* element = (*reference)->element;
        if (element == nullptr)
            continue;
        if (contains(under, element)) {
            stillHovered.push_back(element);
            continue;
        }
        if (const EventHandlers* handlers = eventHandlersOf(*element); handlers != nullptr && handlers->hover)
            calls.push_back([hover = handlers->hover] { hover(false); });
    }
    // Built anew by walking `under` backwards, which restores the outer to inner order that the
    // next leave pass expects. Only views with a hover handler at this moment are kept.
    std::vector<std::shared_ptr<ElementReference>> hovered;
    for (auto element = under.rbegin(); element != under.rend(); ++element) {
        const EventHandlers* handlers = eventHandlersOf(**element);
        if (handlers == nullptr || !handlers->hover)
            continue;
        hovered.push_back((*element)->reference());
        if (!contains(stillHovered, *element))
            calls.push_back([hover = handlers->hover] { hover(true); });
    }
    hovered_ = std::move(hovered);
    return calls;
}

void EventRouter::updatePress(const std::vector<Element*>& under, Calls& calls)
{
    if (!press_)
        return;
    Element* target = press_->target->element;
    // The target is gone, so the press ends here and the release will find nothing to tap.
    if (target == nullptr) {
        press_.reset();
        return;
    }
    // A disabled target counts as outside: one disabled while pressed hears false at the next
    // move.
    bool inside = contains(under, target) && isEnabled(*target);
    // The handler hears changes only; moving about inside the view makes no further calls.
    if (inside == press_->showsPressed)
        return;
    press_->showsPressed = inside;
    if (const EventHandlers* handlers = eventHandlersOf(*target); handlers != nullptr && handlers->pressing)
        calls.push_back([pressing = handlers->pressing, inside] { pressing(inside); });
}

void EventRouter::pointerPressed(Point point, int count, EventModifiers modifiers)
{
    // Set before beginDrags, whose first change calls copy the held modifiers.
    held_ = modifiers;
    std::vector<Element*> under = underPointer(point);
    tree_.focus().pointerPressed(tree_.rootElement(), under);
    Calls calls = updateHover(under);
    // A press the selection takes starts neither a press nor a drag, but the focus has already
    // been offered the click and the hover calls still run.
    if (selection_.pressed(under, point, count)) {
        press_.reset();
        drags_.clear();
        run(calls);
        return;
    }
    // Enabled state is not asked here on purpose of the search: a disabled button must stop it, or
    // the press would fall through to the view around it. updatePress and pointerReleased hold its
    // handlers back.
    auto target = std::find_if(under.begin(), under.end(), [](const Element* element) {
        const EventHandlers* handlers = eventHandlersOf(*element);
        return handlers != nullptr && (handlers->pressing || handlers->tap);
    });
    if (target == under.end()) {
        press_.reset();
    } else if (press_ && press_->target->element == *target) {
        // The second click of a double click may come while the first press is still held.
        press_->count = count;
    } else {
        // A new press starts with showsPressed false, so updatePress tells an enabled target true.
        // The branch above changes only the count, so the handler hears no second true and the
        // release taps with the later count.
        press_ = Press{.target = (*target)->reference(), .count = count};
        updatePress(under, calls);
    }
    beginDrags(under, point, calls);
    run(calls);
}

void EventRouter::pointerReleased(Point point, EventModifiers modifiers)
{
    held_ = modifiers;
    selection_.released(point);
    Calls dragCalls;
    endDrags(point, dragCalls);
    // Drag ends run before the press is settled. They may change the tree, so the target is read
    // through its reference only afterwards, and the hit test below is made afresh.
    run(dragCalls);
    if (!press_)
        return;
    // press_ is emptied before any pressing or tap handler runs, so a handler that leads back into
    // the router finds no press in progress.
    Press press = *std::exchange(press_, std::nullopt);
    Element* target = press.target->element;
    if (target == nullptr)
        return;
    const EventHandlers* handlers = eventHandlersOf(*target);
    if (handlers == nullptr)
        return;
    std::vector<Element*> under = underPointer(point);
    Calls calls;
    // Sent only if the handler was last told true, and ahead of the tap. A pointer that left the
    // view before the release has already brought the false.
    if (press.showsPressed && handlers->pressing)
        calls.push_back([pressing = handlers->pressing] { pressing(false); });
    // The tap takes its count from the press but its modifiers from the release. Leaving the view
    // and coming back before letting go still taps.
    if (contains(under, target) && isEnabled(*target) && handlers->tap)
        calls.push_back([tap = handlers->tap, count = press.count, modifiers] { tap(count, modifiers); });
    run(calls);
}

void EventRouter::pointerReleasedElsewhere(Point point)
{
    if (!press_ && drags_.empty())
        return;
    selection_.released(point);
    Calls calls;
    endDrags(point, calls);
    // No hit test is made, since the release happened elsewhere: the target hears false if it
    // still showed the press, and its tap handler is not run.
    if (press_) {
        const Press press = *std::exchange(press_, std::nullopt);
        const EventHandlers* handlers = press.target->element != nullptr ? eventHandlersOf(*press.target->element) : nullptr;
        if (handlers != nullptr && press.showsPressed && handlers->pressing)
            calls.push_back([pressing = handlers->pressing] { pressing(false); });
    }
    run(calls);
}

bool EventRouter::wheel(Point point, double delta, Axis axis)
{
    for (Element* element : underPointer(point)) {
        // A view that answers false lets the next one out try, which is how an outer scroll view
        // takes over from an inner one that cannot move.
        if (element->node->scroll(*element, delta, axis)) {
            element->forgetPlacement();
            return true;
        }
    }
    return false;
}

std::optional<EventRouter::Help> EventRouter::helpAt(Point point)
{
    for (Element* element : underPointer(point)) {
        const EventHandlers* handlers = eventHandlersOf(*element);
        // An empty text counts as none, so the tooltip of a view further out shows through.
        if (handlers != nullptr && !handlers->help.empty())
            return Help{handlers->help, element->frame};
    }
    return std::nullopt;
}

std::optional<std::vector<MenuItem>> EventRouter::contextMenuAt(Point point)
{
    std::vector<Element*> under = underPointer(point);
    if (auto copyMenu = selection_.contextMenuAt(under))
        return copyMenu;
    for (Element* element : under) {
        const EventHandlers* handlers = eventHandlersOf(*element);
        if (handlers != nullptr && handlers->contextMenu) {
            // The builder is copied before it is called, because it is the view's own code and may
            // change the tree that holds it. Its answer is final: views further out are not asked.
            auto build = handlers->contextMenu;
            return build();
        }
    }
    return std::nullopt;
}

std::optional<EventRouter::Drop> EventRouter::dropAt(Point point, const DropInfo& info, bool startedInThisProcess)
{
    for (Element* element : underPointer(point)) {
        const EventHandlers* handlers = eventHandlersOf(*element);
        if (handlers == nullptr)
            continue;
        // A view with both kinds is asked for its simple target first. If that accepts none of the
        // types, its delegate gets a chance before the search moves outwards.
        if (handlers->drop) {
            if (std::optional<std::string> type = handlers->drop->acceptedType(info.types(), startedInThisProcess))
                return Drop{.target = handlers->drop, .type = std::move(*type)};
        }
        if (handlers->dropDelegate && info.hasItemsConforming(handlers->dropTypes))
            return Drop{.delegate = handlers->dropDelegate, .element = element->reference(), .origin = element->frame.origin};
    }
    return std::nullopt;
}

std::optional<EventRouter::Drop> EventRouter::dropAt(Point point, std::vector<std::string> offered, bool startedInThisProcess)
{
    return dropAt(point, DropInfo(point, std::move(offered), nullptr), startedInThisProcess);
}

bool EventRouter::windowScrollWheel(const ScrollWheelEvent& event)
{
    std::vector<std::pair<std::function<bool(const ScrollWheelEvent&)>, Rect>> monitors;
    collectWindowWheelMonitors(tree_.rootElement(), monitors);
    return std::ranges::any_of(monitors, [&](const auto& monitor) {
        // Each monitor gets its own copy of the event, so one view's coordinates never reach the
        // next. For a view at (100, 50), an event at (130, 80) arrives as (30, 30). any_of stops
        // at the first that consumes it.
        ScrollWheelEvent local = event;
        local.location = Point{event.location.x - monitor.second.origin.x, event.location.y - monitor.second.origin.y};
        local.viewSize = monitor.second.size;
        return monitor.first(local);
    });
}

bool EventRouter::keyPressed(const KeyPress& press)
{
    auto anyConsumes = [&](const std::vector<std::function<bool(const KeyPress&)>>& handlers) {
        return std::any_of(handlers.begin(), handlers.end(), [&](const auto& handler) { return handler(press); });
    };
    WindowKeyHandlers window;
    collectKeyMonitors(tree_.rootElement(), window);
    const WindowKeyAnswer first = firstAnswer(window.first, press);
    // Only consume ends the press here. After leaveToFocus it still meets the shortcuts, the focus
    // chain, the selection and the focus keys.
    if (first == WindowKeyAnswer::consume || performKeyboardShortcut(tree_.rootElement(), press, true))
        return true;
    std::vector<std::function<bool(const KeyPress&)>> focusChain;
    // The chain is read after the monitors and the first shortcuts ran, so it follows the focus as
    // they left it. It is then copied whole, so a handler that moves the focus does not change who
    // is asked next.
    for (Element* element = tree_.focus().focused(); element != nullptr; element = element->parent) {
        if (const EventHandlers* found = eventHandlersOf(*element); found != nullptr && found->keyPress)
            focusChain.push_back(found->keyPress);
    }
    // The order of these operands is the order of routing: a key that a focused view consumes
    // reaches neither the later shortcuts nor the exit command.
    if (anyConsumes(focusChain) || performKeyboardShortcut(tree_.rootElement(), press, false)
        || performExitCommand(tree_.focus().focused(), press))
        return true;
    if (first != WindowKeyAnswer::leaveToFocus && anyConsumes(window.afterFocus))
        return true;
    if (selection_.keyPressed(press))
        return true;
    std::optional<FocusStep> step = focusStepOf(press);
    // False when the key asks for no step or the step finds nowhere to go, which hands the press
    // back to the window.
    return step && tree_.focus().step(tree_.rootElement(), *step);
}

void EventRouter::modifierKeysChanged(EventModifiers modifiers)
{
    // held_ changes before the handlers run, so one that asks heldModifiers() reads the new state.
    // The old value lives on only as the first argument.
    const EventModifiers before = std::exchange(held_, modifiers);
    run(callsToEvery(tree_.rootElement(), &EventHandlers::modifierKeys, before, modifiers));
}

void EventRouter::keyWindowChanged(bool isKey, EventModifiers held)
{
    // Modifier handlers are not called for this change; only the key-window handlers hear it.
    // Taking the keyboard with Ctrl already down sets held_ to ctrl at once, without waiting for a
    // key event.
    held_ = isKey ? held : EventModifiers();
    run(callsToEvery(tree_.rootElement(), &EventHandlers::keyWindow, isKey, held));
}

} // namespace tavlo::ui
