// A view as a value: a shared pointer to an immutable node that is a primitive (text, a shape, a
// stack), a modifier around one child (a frame, padding, an environment value) or a component
// (Component.h). Views are cheap to copy and never change; a view tree (ViewTree.h) evaluates them
// into elements that keep state, and lays those out.
//
// Modifiers read like the tree they build, innermost first:
//
//     Text(label).font(font).padding({.leading = 4, .trailing = 4}).frame({.minWidth = 16}).background(Capsule().fill(surface))
//
// Modifiers of other modules (the design system's) chain the same way through `modifier`, so a
// new one never changes this header:
//
//     Text(label).modifier(tavloFont(style)).modifier(tavloBorder(token, 6)).padding(4)
//
// A default-made view is empty: it takes no room, and stacks leave no spacing for it, so
// `condition ? badge : View()` keeps the places of the views after it.
#pragma once

#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Layout/Alignment.h"
#include "Platform/UI/Animation/Animation.h"
#include "Platform/UI/Binding.h"
#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Component.h"
#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/Input/EventModifiers.h"
#include "Platform/UI/Input/Focus.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Gradient.h"
#include "Platform/UI/Drawing/ShapeStyle.h"
#include "Platform/UI/Text/TextAlignment.h"
#include "Platform/UI/Text/TruncationMode.h"
#include "Platform/UI/ViewID.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tavlo {
template <typename T> class Task;
}

namespace tavlo::ui {

struct AccessibilityAttributes;
enum class AccessibilityChildBehavior;
class ButtonStyle;
class Shape;
class ViewNode;
enum class ControlSize;
struct KeyPress;
struct ScrollWheelEvent;
struct MenuItem;

// A frame of fixed lengths; an axis without a length takes the child's.
struct FixedFrame {
    std::optional<double> width;
    std::optional<double> height;
    Alignment alignment = Alignment::center;
};

// A frame that clamps the child's size per axis. Offered a length, the frame offers the child that
// length clamped to the bounds; it is then at least its minimum (even when the child is smaller)
// and grows towards the offer up to its maximum (so a maximum of infinity takes every offer).
// Asked for its ideal, it offers the child its ideal length, if given.
struct FrameLimits {
    std::optional<double> minWidth;
    std::optional<double> idealWidth;
    std::optional<double> maxWidth;
    std::optional<double> minHeight;
    std::optional<double> idealHeight;
    std::optional<double> maxHeight;
    Alignment alignment = Alignment::center;
};

// A modifier another module defines: an equality-comparable value whose body wraps the content it
// modifies, evaluated like a component's (Component.h), so it reads the environment and keeps
// state through `context`, and a parent that hands it an equal value and the same content
// evaluates nothing.
template <typename M>
concept ViewModifier = std::equality_comparable<M> && std::copy_constructible<M> && requires(const M& modifier, Context& context,
                                                                                             const View& content)
{
    {
        modifier.body(context, content)
        } -> std::same_as<View>;
};

class View {
public:
    View();
    template <Component T> View(T component) : View(componentNode(std::make_shared<const ComponentModel<T>>(std::move(component)))) { }
    explicit View(std::shared_ptr<const ViewNode> node) : node_(std::move(node)) { }

    const std::shared_ptr<const ViewNode>& node() const { return node_; }

    // Layout.
    [[nodiscard]] View frame(FixedFrame frame) const;
    [[nodiscard]] View frame(FrameLimits limits) const;
    // Sizes the view at its ideal length on each axis asked for, whatever it is offered; placed in
    // less room it overflows, centred.
    [[nodiscard]] View fixedSize(bool horizontal = true, bool vertical = true) const;
    [[nodiscard]] View padding(double all) const;
    [[nodiscard]] View padding(EdgeInsets insets) const;
    // Stacks offer space to higher priorities first; the default is 0.
    [[nodiscard]] View layoutPriority(double priority) const;
    // Moves the view when it is placed without changing its layout.
    [[nodiscard]] View offset(double x, double y) const;
    // A view behind or in front of this one, offered exactly this view's size and aligned in it.
    [[nodiscard]] View background(View view, Alignment alignment = Alignment::center) const;
    [[nodiscard]] View overlay(View view, Alignment alignment = Alignment::center) const;

    // The open hook: wraps the view in a modifier of another module (ViewModifier above).
    template <ViewModifier M> [[nodiscard]] View modifier(M modifier) const;

    // Identity and lookup.
    [[nodiscard]] View id(ViewID id) const;
    [[nodiscard]] View testTag(std::string tag) const;

    // Environment values for this view and everything inside it.
    template <typename T> [[nodiscard]] View environment(const EnvironmentKey<T>& key, std::type_identity_t<T> value) const
    {
        return environment(key, std::make_shared<const T>(std::move(value)));
    }
    [[nodiscard]] View environment(const EnvironmentKeyBase& key, std::shared_ptr<const void> value) const;

    // Drawing. These change how the view looks, never its layout or its parent's. Transforms turn
    // and scale about `anchor`, a unit point of the view's frame; a positive angle turns
    // clockwise on screen. A clip or mask keeps what lies inside the shape laid out in the view's
    // frame (a mask: the alpha of the view laid out like an overlay). A shadow is the view's own
    // alpha, blurred by `radius` points, in `color`, moved by x and y, under the view.
    [[nodiscard]] View clipShape(const Shape& shape) const;
    [[nodiscard]] View clipped() const;
    [[nodiscard]] View mask(View mask, Alignment alignment = Alignment::center) const;
    [[nodiscard]] View opacity(double opacity) const;
    // Colours mixed towards their luminance: 0 draws the view in greys, 1 leaves it unchanged.
    [[nodiscard]] View saturation(double saturation) const;
    [[nodiscard]] View shadow(Color color, double radius, double x = 0, double y = 0) const;
    [[nodiscard]] View rotationEffect(double radians, UnitPoint anchor = UnitPoint::center()) const;
    [[nodiscard]] View scaleEffect(double x, double y, UnitPoint anchor = UnitPoint::center()) const;
    [[nodiscard]] View scaleEffect(double scale, UnitPoint anchor = UnitPoint::center()) const { return scaleEffect(scale, scale, anchor); }
    // What text, symbols and unstyled shapes inside are drawn in.
    [[nodiscard]] View foregroundStyle(ShapeStyle style) const;
    [[nodiscard]] View foregroundColor(Color color) const { return foregroundStyle(color); }

    // Text attributes, inherited by every text inside.
    [[nodiscard]] View font(Font font) const;
    [[nodiscard]] View tracking(double points) const;
    [[nodiscard]] View lineSpacing(double points) const;
    [[nodiscard]] View lineLimit(std::optional<int> lines) const;
    [[nodiscard]] View truncationMode(TruncationMode mode) const;
    [[nodiscard]] View minimumScaleFactor(double factor) const;
    [[nodiscard]] View multilineTextAlignment(TextAlignment alignment) const;
    // Lets the texts inside be selected and copied (TextSelectionTracker.h).
    [[nodiscard]] View textSelection(bool enabled) const;

    // The pointer and the keyboard (EventRouter.h tells how events find these). A view takes the
    // pointer where it draws; `contentShape` makes it take the points of a shape laid out in its
    // frame instead (which may reach beyond the frame), `allowsHitTesting(false)` nowhere.
    [[nodiscard]] View onHover(std::function<void(bool)> action) const;
    [[nodiscard]] View onTap(std::function<void(int count, EventModifiers modifiers)> action) const;
    [[nodiscard]] View contentShape(const Shape& shape) const;
    [[nodiscard]] View allowsHitTesting(bool allows) const;
    // The tooltip shown while the pointer rests on the view.
    [[nodiscard]] View help(std::string text) const;
    // A menu shown at the pointer on a secondary click, its entries built when it opens.
    [[nodiscard]] View contextMenu(std::function<std::vector<MenuItem>()> items) const;
    // Sees every key press of the window first, wherever the focus is (a window's shortcuts);
    // returning true consumes it.
    [[nodiscard]] View onKeyMonitor(std::function<bool(const KeyPress&)> handler) const;
    // Sees the key presses the monitors left while the focus is on this view or inside it;
    // returning true consumes it.
    [[nodiscard]] View onKeyPress(std::function<bool(const KeyPress&)> handler) const;
    // Sees every scroll-wheel event of the window the view is in (ScrollWheelEvent.h), wherever
    // the pointer is, before any view scrolls, with the location in this view's coordinates;
    // returning true consumes it. Active exactly while the view is in a window.
    [[nodiscard]] View onWindowScrollWheel(std::function<bool(const ScrollWheelEvent&)> handler) const;
    // The modifier keys the window holds changed, from `before` to `now` (EventRouter.h says how
    // the window knows what it holds).
    [[nodiscard]] View onModifierKeysChange(std::function<void(EventModifiers before, EventModifiers now)> action) const;
    // The window became the one that takes the keyboard (true) or stopped being it, with the
    // modifier keys held at that moment: keys already down when the window took the keyboard are
    // held, though no change of them was ever seen.
    [[nodiscard]] View onKeyWindowChange(std::function<void(bool isKey, EventModifiers held)> action) const;

    // Keyboard focus (Focus.h).
    [[nodiscard]] View focusable(bool focusable = true, FocusInteractions interactions = FocusInteractions::all) const;
    [[nodiscard]] View focused(Binding<bool> isFocused) const;
    // Focused while `focus` holds `value`; losing the focus clears `focus` if it still does.
    template <std::equality_comparable Value> [[nodiscard]] View focused(Binding<std::optional<Value>> focus, Value value) const
    {
        return focused(Binding<bool>{[get = focus.get, value] { return get() == value; },
                                     [focus, value](bool isFocused) {
                                         if (isFocused)
                                             focus.set(value);
                                         else if (focus.get() == value)
                                             focus.set(std::nullopt);
                                     }});
    }
    [[nodiscard]] View focusSection(FocusPresentation presentation = FocusPresentation::inPlace) const;
    // A region (FocusPresentation::region) that says what `region` does to the reading focus.
    [[nodiscard]] View focusSection(FocusRegion region) const;

    // Controls. A disabled view and everything in it fires no presses or taps; disabling cannot
    // be undone further down.
    [[nodiscard]] View disabled(bool disabled = true) const;
    [[nodiscard]] View buttonStyle(std::shared_ptr<const ButtonStyle> style) const;
    [[nodiscard]] View controlSize(ControlSize size) const;
    // The colour prominent controls are filled with.
    [[nodiscard]] View tint(Color color) const;

    // Geometry: after each layout in which it changed, `action` hears the view's frame in the
    // coordinate space of the nearest view above it with that name (the root's when none has it).
    [[nodiscard]] View coordinateSpace(std::string name) const;
    [[nodiscard]] View onGeometry(std::string space, std::function<void(Rect)> action) const;

    // Lifecycle. The actions run on the main executor after the evaluation that showed, changed
    // or removed the view. `task` starts its task when the view appears, cancels it and starts a
    // new one whenever `id` changes, and cancels it when the view leaves. `onChange` hears the old
    // and the new value whenever `value` changes (and, with `initial`, the value twice when the
    // view appears).
    [[nodiscard]] View onAppear(std::function<void()> action) const;
    [[nodiscard]] View onDisappear(std::function<void()> action) const;
    [[nodiscard]] View task(ViewID id, std::function<Task<void>()> start) const;
    template <std::equality_comparable T>
    [[nodiscard]] View onChange(T value, std::function<void(const std::type_identity_t<T>& old, const std::type_identity_t<T>& now)> action,
                                bool initial = false) const
    {
        return onChange(
            std::make_shared<const T>(std::move(value)),
            [](const void* left, const void* right) { return *static_cast<const T*>(left) == *static_cast<const T*>(right); },
            [action = std::move(action)](const void* old, const void* now) {
                action(*static_cast<const T*>(old), *static_cast<const T*>(now));
            },
            initial);
    }

    // Animation. Whenever `value` differs from the one of the previous evaluation, the changes of
    // this view and everything inside it animate with `animation` (Transaction.h tells what moves).
    template <std::equality_comparable T> [[nodiscard]] View animation(Animation curve, T value) const
    {
        return animation(curve, std::make_shared<const T>(std::move(value)),
                         [](const void* left, const void* right) { return *static_cast<const T*>(left) == *static_cast<const T*>(right); });
    }
    // How the view enters and leaves under an animated change: it fades in and out, from and to
    // `offset` when one is given. A view that leaves stays, drawn where it was and taking no
    // pointer events, until its transition ends.
    [[nodiscard]] View transition(Point offset = {}) const;

    // Accessibility (AccessibilityPass.h). Text reads as static text and pictures as nothing until
    // labelled; these say more. Outer modifiers win over inner ones that say the same thing.
    [[nodiscard]] View accessibilityLabel(std::string label) const;
    [[nodiscard]] View accessibilityHint(std::string hint) const;
    [[nodiscard]] View accessibilityValue(std::string value) const;
    [[nodiscard]] View accessibilityAddTraits(AccessibilityTraits traits) const;
    [[nodiscard]] View accessibilityRemoveTraits(AccessibilityTraits traits) const;
    // Makes this view one element that takes the elements inside it as `children` says.
    [[nodiscard]] View accessibilityElement(AccessibilityChildBehavior children) const;
    [[nodiscard]] View accessibilityHidden(bool hidden = true) const;
    // An action an assistive technology offers by name on the element this view forms.
    [[nodiscard]] View accessibilityAction(std::string name, std::function<void()> handler) const;
    // Other names a user may call the element by (voice control).
    [[nodiscard]] View accessibilityInputLabels(std::vector<std::string> labels) const;
    [[nodiscard]] View accessibility(AccessibilityAttributes attributes) const;

    // The same node, or components of one type with equal values (which show the same thing), so
    // a component that holds a child view stays equal when its parent builds an equal component
    // child anew. Any other view a parent builds anew differs, however alike it looks.
    bool operator==(const View& other) const;

private:
    static std::shared_ptr<const ViewNode> componentNode(std::shared_ptr<const AnyComponent> component);
    View onChange(std::shared_ptr<const void> value, bool (*equal)(const void*, const void*),
                  std::function<void(const void*, const void*)> action, bool initial) const;
    View animation(Animation animation, std::shared_ptr<const void> value, bool (*equal)(const void*, const void*)) const;

    std::shared_ptr<const ViewNode> node_;
};

template <typename T> class ComponentModel final : public AnyComponent {
public:
    explicit ComponentModel(T component) : component_(std::move(component)) { }

    View body(Context& context) const override { return component_.body(context); }
    bool equals(const AnyComponent& other) const override
    {
        const auto* same = dynamic_cast<const ComponentModel*>(&other);
        return same != nullptr && same->component_ == component_;
    }
    const std::type_info& type() const override { return typeid(T); }

private:
    T component_;
};

// The content of a view modifier with the modifier: a component, so an equal modifier around the
// same content keeps its body.
template <typename M> struct ModifiedContent {
    View content;
    M modifier;

    View body(Context& context) const { return modifier.body(context, content); }
    bool operator==(const ModifiedContent&) const = default;
};

template <ViewModifier M> View View::modifier(M modifier) const
{
    return ModifiedContent<M>{*this, std::move(modifier)};
}

} // namespace tavlo::ui
