// A view as a value: a shared pointer to an immutable node that is a primitive (text, a shape, a
// stack), a modifier around one child (a frame, padding, an environment value) or a component
// (Component.h). Views are cheap to copy and never change; a view tree (ViewTree.h) evaluates them
// into elements that keep state, and lays those out.
//
// Modifiers read like the tree they build, innermost first:
//
//     Text(label).font(font).padding({.leading = 4, .trailing = 4}).frame({.minWidth = 16}).background(Capsule().fill(surface))
//
// A default-made view is empty: it takes no room, and stacks leave no spacing for it, so
// `condition ? badge : View()` keeps the places of the views after it.
#pragma once

#include "Platform/UI/Alignment.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/Component.h"
#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Gradient.h"
#include "Platform/UI/ShapeStyle.h"
#include "Platform/UI/TextAlignment.h"
#include "Platform/UI/TruncationMode.h"
#include "Platform/UI/ViewID.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace tavlo::ui {

class Shape;
class ViewNode;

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

class View {
public:
    View();
    template <Component T>
    View(T component) : View(componentNode(std::make_shared<const ComponentModel<T>>(std::move(component))))
    {
    }
    explicit View(std::shared_ptr<const ViewNode> node) : node_(std::move(node)) {}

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

    // Identity and lookup.
    [[nodiscard]] View id(ViewID id) const;
    [[nodiscard]] View testTag(std::string tag) const;

    // Environment values for this view and everything inside it.
    template <typename T>
    [[nodiscard]] View environment(const EnvironmentKey<T>& key, std::type_identity_t<T> value) const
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

    // The same node, not merely an equal-looking view.
    bool operator==(const View& other) const { return node_ == other.node_; }

private:
    static std::shared_ptr<const ViewNode> componentNode(std::shared_ptr<const AnyComponent> component);

    std::shared_ptr<const ViewNode> node_;
};

template <typename T>
class ComponentModel final : public AnyComponent {
public:
    explicit ComponentModel(T component) : component_(std::move(component)) {}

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

} // namespace tavlo::ui
