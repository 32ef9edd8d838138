// Modifiers as new nodes around this view's node.
#include "Platform/UI/View.h"

#include "Platform/UI/Controls/CopyTextAction.h"

#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventHandlerNode.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/Drawing/Shape.h"

#include <algorithm>

namespace tavlo::ui {

// Modifiers leave the receiver as it was and return a new view whose node holds it as the child,
// so the order of calls is the order of nesting. In `padding(4).background(fill)` the decoration
// wraps the padding node, and the fill is offered the padded size. Text attributes and control
// settings go through `environment`, the accessibility shortcuts through `accessibility`, and the
// rest hand their arguments to a node maker or an event handler node. Nothing is measured, drawn
// or called back here.
View::View() : node_(emptyNode())
{
}

// Compares identity first, then component values. `equals` casts the other side to its own
// component type, so components of two types are unequal without their values being compared. For
// a `ModifiedContent` the comparison covers its content as well, which comes back through this
// operator one level further in.
bool View::operator==(const View& other) const
{
    if (node_ == other.node_)
        return true;
    const AnyComponent* mine = componentOf(*node_);
    const AnyComponent* theirs = componentOf(*other.node_);
    // A null on either side means that node holds no component, and then only the identity test
    // above could have made the views equal.
    return mine != nullptr && theirs != nullptr && mine->equals(*theirs);
}

// Lets the converting constructor, a template in the header, reach the node maker without the
// header having to declare it.
std::shared_ptr<const ViewNode> View::componentNode(std::shared_ptr<const AnyComponent> component)
{
    return makeComponentNode(std::move(component));
}

View View::frame(FixedFrame frame) const
{
    return View(makeFixedFrameNode(*this, frame));
}

View View::frame(FrameLimits limits) const
{
    return View(makeFlexibleFrameNode(*this, limits));
}

View View::fixedSize(bool horizontal, bool vertical) const
{
    return View(makeFixedSizeNode(*this, horizontal, vertical));
}

View View::padding(double all) const
{
    return padding(EdgeInsets{all, all, all, all});
}

View View::padding(EdgeInsets insets) const
{
    return View(makePaddingNode(*this, insets));
}

View View::layoutPriority(double priority) const
{
    return View(makeLayoutPriorityNode(*this, priority));
}

View View::offset(double x, double y) const
{
    return View(makeOffsetNode(*this, x, y));
}

View View::background(View view, Alignment alignment) const
{
    // Background and overlay build the same kind of node and differ only in the layer, which says
    // whether `view` goes behind or in front of this one.
    return View(makeDecorationNode(*this, std::move(view), alignment, DecorationLayer::background));
}

View View::overlay(View view, Alignment alignment) const
{
    return View(makeDecorationNode(*this, std::move(view), alignment, DecorationLayer::overlay));
}

View View::id(ViewID id) const
{
    return View(makeIdentityNode(*this, std::move(id)));
}

View View::testTag(std::string tag) const
{
    return View(makeTestTagNode(*this, std::move(tag)));
}

// The value has lost its type here, so it must point to the type that `key` stands for. The typed
// overload in the header guarantees that by taking the type from the key alone.
View View::environment(const EnvironmentKeyBase& key, std::shared_ptr<const void> value) const
{
    return View(makeEnvironmentNode(*this, key, std::move(value)));
}

View View::clipShape(const Shape& shape) const
{
    // The node gets the outline, not the shape, so a temporary such as the `Rectangle()` in
    // `clipped` is enough.
    return View(makeClipNode(*this, shape.outline()));
}

View View::clipped() const
{
    return clipShape(Rectangle());
}

View View::mask(View mask, Alignment alignment) const
{
    return View(makeMaskNode(*this, std::move(mask), alignment));
}

View View::saturation(double saturation) const
{
    // Negative amounts count as 0: -0.5 draws greys just as 0 does. There is no upper bound here,
    // so 1.5 is passed on as it is.
    return View(makeLayerNode(*this, LayerItem{.saturation = std::max(saturation, 0.0)}));
}

View View::opacity(double opacity) const
{
    return View(makeLayerNode(*this, LayerItem{.opacity = opacity}));
}

View View::shadow(Color color, double radius, double x, double y) const
{
    return View(makeLayerNode(*this, LayerItem{.shadow = Shadow{color, radius, x, y}}));
}

View View::rotationEffect(double radians, UnitPoint anchor) const
{
    // The matrix turns about the origin, and the anchor travels beside it as a fraction of the
    // frame, because the frame is known only after layout. An anchor x of 0.5 in a frame from 20
    // to 120 stands for 70.
    return View(makeTransformNode(*this, AffineTransform::rotation(radians), anchor));
}

View View::scaleEffect(double x, double y, UnitPoint anchor) const
{
    return View(makeTransformNode(*this, AffineTransform::scale(x, y), anchor));
}

View View::foregroundStyle(ShapeStyle style) const
{
    return environment(env::foregroundStyle, std::optional<ShapeStyle>(std::move(style)));
}

View View::font(Font font) const
{
    return environment(env::font, font);
}

View View::tracking(double points) const
{
    return environment(env::tracking, points);
}

View View::lineSpacing(double points) const
{
    return environment(env::lineSpacing, points);
}

View View::lineLimit(std::optional<int> lines) const
{
    // An empty limit is stored like any other value: the environment gets a pointer to an empty
    // optional, not a null pointer.
    return environment(env::lineLimit, lines);
}

View View::textSelection(bool enabled) const
{
    return environment(env::textSelectionEnabled, enabled);
}

View View::truncationMode(TruncationMode mode) const
{
    return environment(env::truncationMode, mode);
}

View View::minimumScaleFactor(double factor) const
{
    return environment(env::minimumScaleFactor, factor);
}

View View::multilineTextAlignment(TextAlignment alignment) const
{
    return environment(env::multilineTextAlignment, alignment);
}

View View::onHover(std::function<void(bool)> action) const
{
    // Only the named handler is set and the others keep their defaults. Chaining `onHover` and
    // `onTap` therefore makes two nested handler nodes, with the one called last outside.
    return View(std::make_shared<const EventHandlerNode>(*this, EventHandlers{.hover = std::move(action)}));
}

View View::onTap(std::function<void(int, EventModifiers)> action) const
{
    return View(std::make_shared<const EventHandlerNode>(*this, EventHandlers{.tap = std::move(action)}));
}

View View::contentShape(const Shape& shape) const
{
    return View(makeContentShapeNode(*this, shape.outline()));
}

View View::allowsHitTesting(bool allows) const
{
    return View(makeHitTestingNode(*this, allows));
}

View View::help(std::string text) const
{
    return View(std::make_shared<const EventHandlerNode>(*this, EventHandlers{.help = std::move(text)}));
}

View View::contextMenu(std::function<std::vector<MenuItem>()> items) const
{
    // The function itself is stored, not its result, so the entries can reflect the state at the
    // time the menu opens.
    return View(std::make_shared<const EventHandlerNode>(*this, EventHandlers{.contextMenu = std::move(items)}));
}

View View::onKeyMonitor(std::function<bool(const KeyPress&)> handler) const
{
    return View(std::make_shared<const EventHandlerNode>(*this, EventHandlers{.keyMonitor = std::move(handler)}));
}

View View::onWindowScrollWheel(std::function<bool(const ScrollWheelEvent&)> handler) const
{
    return View(std::make_shared<const EventHandlerNode>(*this, EventHandlers{.windowScrollWheel = std::move(handler)}));
}

View View::onKeyPress(std::function<bool(const KeyPress&)> handler) const
{
    return View(std::make_shared<const EventHandlerNode>(*this, EventHandlers{.keyPress = std::move(handler)}));
}

View View::onModifierKeysChange(std::function<void(EventModifiers before, EventModifiers now)> action) const
{
    return View(std::make_shared<const EventHandlerNode>(*this, EventHandlers{.modifierKeys = std::move(action)}));
}

View View::onKeyWindowChange(std::function<void(bool isKey, EventModifiers held)> action) const
{
    return View(std::make_shared<const EventHandlerNode>(*this, EventHandlers{.keyWindow = std::move(action)}));
}

View View::disabled(bool disabled) const
{
    return View(makeDisabledNode(*this, disabled));
}

View View::buttonStyle(std::shared_ptr<const ButtonStyle> style) const
{
    return environment(env::buttonStyle, std::move(style));
}

View View::controlSize(ControlSize size) const
{
    return environment(env::controlSize, size);
}

View View::tint(Color color) const
{
    return environment(env::tint, std::optional<Color>(color));
}

View View::coordinateSpace(std::string name) const
{
    return View(makeCoordinateSpaceNode(*this, std::move(name)));
}

View View::onGeometry(std::string space, std::function<void(Rect)> action) const
{
    return View(makeGeometryReaderNode(*this, std::move(space), std::move(action)));
}

View View::onAppear(std::function<void()> action) const
{
    // The null stands for the half that is not wanted. A view that needs both actions chains
    // `onAppear` and `onDisappear` and gets two nodes.
    return View(makeAppearanceNode(*this, std::move(action), nullptr));
}

View View::onDisappear(std::function<void()> action) const
{
    return View(makeAppearanceNode(*this, nullptr, std::move(action)));
}

View View::task(ViewID id, std::function<Task<void>()> start) const
{
    // `start` is a function that makes a task rather than a task, since a changed `id` needs a
    // fresh one each time.
    return View(makeTaskNode(*this, std::move(id), std::move(start)));
}

View View::animation(Animation animation, std::shared_ptr<const void> value, bool (*equal)(const void*, const void*)) const
{
    // `equal` casts both pointers to the type the public template was called with, so a value and
    // its comparison must come from the same type.
    return View(makeAnimationNode(*this, animation, std::move(value), equal));
}

View View::accessibility(AccessibilityAttributes attributes) const
{
    // The shortcuts below each fill one attribute and end here, so a label followed by a hint
    // makes two nested nodes, the hint's outside.
    return View(makeAccessibilityNode(*this, std::move(attributes)));
}

View View::accessibilityLabel(std::string label) const
{
    return accessibility({.label = std::move(label)});
}

View View::accessibilityHint(std::string hint) const
{
    return accessibility({.hint = std::move(hint)});
}

View View::accessibilityValue(std::string value) const
{
    return accessibility({.value = std::move(value)});
}

View View::accessibilityAddTraits(AccessibilityTraits traits) const
{
    return accessibility({.addedTraits = traits});
}

View View::accessibilityRemoveTraits(AccessibilityTraits traits) const
{
    return accessibility({.removedTraits = traits});
}

View View::accessibilityElement(AccessibilityChildBehavior children) const
{
    return accessibility({.children = children});
}

View View::accessibilityHidden(bool hidden) const
{
    return accessibility({.hidden = hidden});
}

View View::accessibilityAction(std::string name, std::function<void()> handler) const
{
    // The list holds just this action; a second call adds another node with its own list.
    return accessibility({.actions = {AccessibilityAction{std::move(name), std::move(handler)}}});
}

View View::accessibilityInputLabels(std::vector<std::string> labels) const
{
    return accessibility({.inputLabels = std::move(labels)});
}

View View::transition(Point offset) const
{
    // One offset serves both ways. With {0, 20}, a view at phase 0.25 is drawn at opacity 0.25 and
    // moved by 20 * (1 - 0.25) = 15 along y, whether it is entering or leaving.
    return View(makeTransitionNode(*this, offset));
}

View View::onChange(std::shared_ptr<const void> value, bool (*equal)(const void*, const void*),
                    std::function<void(const void*, const void*)> action, bool initial) const
{
    // `equal` and `action` both cast the pointers they get to the type behind `value`, so the
    // three must agree; the public template builds them together from one type.
    return View(makeChangeNode(*this, std::move(value), equal, std::move(action), initial));
}

} // namespace tavlo::ui
