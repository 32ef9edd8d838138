// The immutable node behind a View, and how each kind of node takes part in evaluation and layout.
//
// Layout is two steps. `measure` answers how big the view is for a proposal (Proposal.h), without
// side effects; a parent may ask several times in one pass, and the pass remembers each answer.
// `place` then puts the view at a frame in root coordinates, normally of a size it answered, and
// places its children in turn. Containers lay out their layout children: their children with groups,
// ForEach, components, environment writes and identities opened, and empty views left out.
#pragma once

#include "Platform/UI/Layout/Alignment.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/NodeRoles.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo::ui {

class AccessibilityPass;
class DisplayListBuilder;
class Element;
struct AccessibilityAttributes;
struct AccessibilityElement;
class Evaluator;
class LayoutPass;

class ViewNode {
public:
    virtual ~ViewNode() = default;

    // The name the layout dump shows; empty for nodes that pass their one child through.
    virtual std::string_view kind() const = 0;
    // Whether an element showing this node may show `other` next, keeping its state.
    virtual bool hasSameIdentity(const ViewNode& other) const;
    // Brings the element's children in line with this node, under the element's environment.
    virtual void reconcile(Element& element, Evaluator& evaluator) const = 0;

    virtual Size measure(Element& element, Proposal proposal, LayoutPass& pass) const = 0;
    virtual void place(Element& element, Rect frame, LayoutPass& pass) const = 0;
    // The distance from the view's top to its first or last text baseline (`which` is one of the
    // two baseline alignments) at the size it answers for `proposal`; none, the default, for views
    // without text.
    virtual std::optional<double> baseline(Element& element, Proposal proposal, VerticalAlignment which, LayoutPass& pass) const;
    // Adds what the placed element draws, in painting order; by default its children's drawings.
    virtual void draw(const Element& element, DisplayListBuilder& builder) const;
    // The deepest element at `point` (root coordinates) that takes pointer events, null when none
    // here does. By default the children are asked front to back, the reverse of drawing order, so
    // a view with nothing of its own (a stack, a spacer) takes only what its children take; views
    // that draw take the points of their frame.
    virtual Element* hitTest(Element& element, Point point) const;
    // Scrolls the element by `delta` points along `axis` (down or towards the trailing edge) when its
    // node scrolls that way, saying whether it moved.
    virtual bool scroll(Element& element, double delta, Axis axis) const;
    // Whether nothing of the element's children shows outside its frame (clips, scroll views):
    // hosted widgets inside are cut to it.
    virtual bool clipsToFrame() const;

    // Starts the element's leaving transition when its view left under an animated change, saying
    // whether it did: `departing`, the element itself or a modifier around it, then stays among its
    // parent's departing children until the transition ends.
    virtual bool beginLeaving(Element& element, Element& departing, Evaluator& evaluator) const;

    // Adds what a container lays out in place of this element: the element itself, or for a node
    // that opens (a group, ForEach, a component) its own layout children.
    virtual void appendLayoutChildren(Element& element, std::vector<Element*>& children) const;
    // Which of the NodeRoles this node has; none by default.
    virtual std::uint8_t roles() const { return 0; }
    // How early a stack offers this child space (higher first).
    virtual double layoutPriority(const Element& element) const;
    // The axis of the stack that lays out this element's children, if one does.
    virtual std::optional<Axis> stackAxisOfChildren(const Element& element) const;

    // The accessibility elements of the element and what is inside it, under the attributes of
    // the accessibility modifiers around it; by default what its children give.
    virtual std::vector<AccessibilityElement> accessibility(const Element& element, AccessibilityPass& pass,
                                                            const AccessibilityAttributes& pending) const;

    // Adds what the dump shows of this node beyond kind and frame.
    virtual void describe(const Element& element, LayoutDump::Node& node) const;
    // The elements the dump shows under this one.
    virtual void dumpChildren(const Element& element, std::vector<const Element*>& children) const;
};

// A node around one child view, evaluated under the node's own environment. Its layout priority
// is the child's, as if the modifier were not there.
class ModifierNode : public ViewNode {
public:
    explicit ModifierNode(View child);

    void reconcile(Element& element, Evaluator& evaluator) const override;
    double layoutPriority(const Element& element) const override;
    // A modifier around a transition (an identity, a tag) leaves as the transition inside it does.
    bool beginLeaving(Element& element, Element& departing, Evaluator& evaluator) const override;

protected:
    View child_;
};

// A modifier that neither lays out nor draws: its child's size and place are its own, and a stack
// around it treats the child as its own.
class PassThroughNode : public ModifierNode {
public:
    using ModifierNode::ModifierNode;

    std::string_view kind() const override { return {}; }
    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override;
    void place(Element& element, Rect frame, LayoutPass& pass) const override;
    std::optional<double> baseline(Element& element, Proposal proposal, VerticalAlignment which, LayoutPass& pass) const override;
    std::optional<Axis> stackAxisOfChildren(const Element& element) const override;
};

// A node that lays out several children: they are matched to their elements by position, and the
// dump shows its layout children (groups, ForEach and components among them opened).
class ContainerNode : public ViewNode {
public:
    explicit ContainerNode(std::vector<View> children) : children_(std::move(children)) { }

    void reconcile(Element& element, Evaluator& evaluator) const override;
    void dumpChildren(const Element& element, std::vector<const Element*>& children) const override;

private:
    std::vector<View> children_;
};

// The first child of `element`, front to back, that takes `point`, or its element there.
Element* hitTestChildren(Element& element, Point point);
// The element itself when `point` lies in its frame: how views that draw take hits.
Element* hitTestFrame(Element& element, Point point);

// The single child of a modifier's element.
Element& onlyChild(Element& element);
const Element& onlyChild(const Element& element);
// The stack axis an element's parent gives its children.
std::optional<Axis> enclosingStackAxis(const Element& element);
// The layout children of an element's only child, for nodes that open.
void appendLayoutChildrenOfOnlyChild(Element& element, std::vector<Element*>& children);

} // namespace tavlo::ui
