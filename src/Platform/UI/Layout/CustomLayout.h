// Containers laid out by a layout of the caller's: a `CustomLayout` answers how big its children
// make it for a proposal, and where each child goes in the bounds it was given, through proxies of
// its children (`LayoutSubview`) that measure and place them. It takes part in the layer's two
// passes like any container: measuring asks `sizeThatFits` (several times a pass, each answer
// remembered), placing asks `placeSubviews` once; the layout dump shows it under the layout's
// name with its children below.
//
// A layout works in its own space, left to right: bounds are the container's frame, and a child
// is placed by its top-leading corner. In a right-to-left layout direction the layer mirrors
// every placement inside the bounds, so a layout never reads the direction itself. A child that
// the layout does not place sits at the bounds' top-leading corner with no size and shows
// nothing: it is neither drawn, hit nor announced.
//
// Layouts are immutable values shared by the views made from them; they keep nothing between
// passes.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/View.h"

#include <concepts>
#include <memory>
#include <string_view>
#include <vector>

namespace tavlo::ui {

class Element;
class LayoutPass;
struct SubviewPlacement;

// One child of a custom layout, as the layout sees it.
class LayoutSubview {
public:
    // The size the child takes for `proposal`; an empty proposal asks for its ideal size.
    Size sizeThatFits(Proposal proposal) const;
    // Puts the child with its top-leading corner at `topLeading` (in the bounds' space), at the
    // size it takes for `proposal`. Only while placing.
    void place(Point topLeading, Proposal proposal) const;

private:
    friend class CustomLayoutNode;
    LayoutSubview(Element& child, std::size_t index, LayoutPass& pass, SubviewPlacement* placement)
        : child_(&child), index_(index), pass_(&pass), placement_(placement)
    {
    }

    Element* child_;
    std::size_t index_;
    LayoutPass* pass_;
    SubviewPlacement* placement_; // null while measuring
};

using LayoutSubviews = std::vector<LayoutSubview>;

class CustomLayout {
public:
    virtual ~CustomLayout() = default;

    // The kind the layout dump shows.
    virtual std::string_view name() const = 0;
    virtual Size sizeThatFits(Proposal proposal, const LayoutSubviews& subviews) const = 0;
    virtual void placeSubviews(Rect bounds, const LayoutSubviews& subviews) const = 0;
};

View LayoutView(std::shared_ptr<const CustomLayout> layout, std::vector<View> children);

template <std::derived_from<CustomLayout> Layout> View LayoutView(Layout layout, std::vector<View> children)
{
    return LayoutView(std::make_shared<const Layout>(std::move(layout)), std::move(children));
}

} // namespace tavlo::ui
