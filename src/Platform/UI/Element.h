// One view of an evaluated tree: the node it shows now, the environment it was evaluated with,
// its children, what its node keeps between evaluations (state, a component's body, text layouts),
// what layout learnt of it (its sizes, which stay true until it or something inside it changes)
// and where the latest layout pass put it.
//
// Elements are the view tree's own; they live on the main executor. An element lasts as long as a
// view of the same kind and identity stays at its place; its state goes with it.
#pragma once

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Layout/Proposal.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavlo::ui {

class Element;
class ViewNode;
struct KeptDrawing;
template <typename T> class Animated;

// What a kind of node keeps in its element between evaluations and passes.
struct ElementState {
    virtual ~ElementState() = default;
};

// An element as something outside the tree keeps it between events (the views under the pointer,
// the one being pressed): null once the element is gone.
struct ElementReference {
    Element* element = nullptr;
};

class Element {
public:
    Element(std::shared_ptr<const ViewNode> shownNode, Element* parentElement)
        : node(std::move(shownNode)), parent(parentElement), depth(parentElement != nullptr ? parentElement->depth + 1 : 0),
          serial(nextSerial())
    {
    }
    ~Element()
    {
        if (reference_)
            reference_->element = nullptr;
    }
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // A reference that learns when this element goes; every call gives the same one.
    std::shared_ptr<ElementReference> reference()
    {
        if (!reference_)
            reference_ = std::make_shared<ElementReference>(ElementReference{this});
        return reference_;
    }

    // The node's own state, made empty on first use. One element always shows one kind of node,
    // so it always asks for the same kind of state.
    template <typename S> S& state()
    {
        if (!state_)
            state_ = std::make_unique<S>();
        assert(dynamic_cast<S*>(state_.get()) != nullptr);
        return static_cast<S&>(*state_);
    }

    // The node's state when it made one, for reading only.
    template <typename S> const S* existingState() const { return dynamic_cast<const S*>(state_.get()); }

    std::shared_ptr<const ViewNode> node;
    EnvironmentValues environment;
    Element* const parent;
    const int depth;
    // Never the same for two elements of a process: what outlives an element (a screen reader's
    // object for it) tells it from one made later in its place, even at the same address.
    const std::uint64_t serial;
    std::vector<std::unique_ptr<Element>> children;
    // Children whose views left under an animated change and who stay, drawn where they were,
    // until their transitions end.
    std::vector<std::unique_ptr<Element>> departing;
    // The NodeRoles (NodeRoles.h) this element or one inside it has shown (noteRoles). Never
    // cleared: a subtree without a role is one the passes looking for it need not walk.
    std::uint8_t rolesInside = 0;
    // What the latest gathering of the focus order (FocusCandidates.h) learnt of this subtree: where
    // its focusable views start past its parent's, how many there are, the section around them
    // and whether a binding above bound the first. Valid once `focusGathered`; `focusChanged` says
    // a focusable view, binding or section inside came, went or moved since (noteFocusChanged).
    std::uint32_t focusOffset = 0;
    std::uint32_t focusCount = 0;
    Element* focusSection = nullptr;
    bool focusGathered = false;
    bool focusBoundFromAbove = false;
    bool focusChanged = false;
    // Whether a child has shown a `zIndex`: only then may drawing and hit testing reorder children.
    bool mayReorderChildren = false;

    // Forgets the sizes and layout children remembered for this element and for every element that
    // contains it, whose sizes may depend on this one's. Evaluation calls it for each element it
    // changes; within one evaluation (numbered by the tree) each element is visited once.
    void forgetLayout(std::uint64_t evaluation)
    {
        for (Element* element = this; element != nullptr && element->forgottenIn != evaluation; element = element->parent) {
            element->measurements.clear();
            element->rememberedLayoutPriority.reset();
            element->layoutChildren.clear();
            element->hasLayoutChildren = false;
            element->placementHolds = false;
            element->drawingHolds = false;
            element->forgottenIn = evaluation;
        }
    }

    // Whether this element or one inside it may show a node of `role` (a NodeRoles value).
    bool mayHold(std::uint8_t role) const { return (rolesInside & role) != 0; }
    // Notes that this element shows a node of `roles`: it, and all that contain it, may hold one
    // from now on.
    void noteRoles(std::uint8_t roles)
    {
        for (Element* element = this; element != nullptr && (element->rolesInside & roles) != roles; element = element->parent)
            element->rolesInside |= roles;
    }

    // Notes that the focusable views inside this element changed: it and all that contain it are
    // gathered again. An element marked has all that contain it marked.
    void noteFocusChanged()
    {
        for (Element* element = this; element != nullptr && !element->focusChanged; element = element->parent)
            element->focusChanged = true;
    }

    // Forgets that the latest placement holds for this element and for every element that contains
    // it: something placing reads changed outside evaluation (a scroll offset).
    void forgetPlacement()
    {
        for (Element* element = this; element != nullptr; element = element->parent) {
            element->placementHolds = false;
            element->drawingHolds = false;
        }
    }

    // Forgets that the drawing kept for this element and for every element that contains it still
    // holds: something drawing reads changed outside evaluation and layout (a text's selection, a
    // leaving view gone).
    void forgetDrawing()
    {
        for (Element* element = this; element != nullptr; element = element->parent)
            element->drawingHolds = false;
    }

    // What layout remembers: sizes by proposal, the layout priority, the children a container lays
    // out (groups and ForEach opened), and the frame of the latest pass in root coordinates.
    std::vector<std::pair<Proposal, Size>> measurements;
    // The priority its chain of modifiers leads to, asked by its stack on every pass.
    std::optional<double> rememberedLayoutPriority;
    std::vector<Element*> layoutChildren;
    bool hasLayoutChildren = false;
    std::uint64_t forgottenIn = 0;
    Rect frame;
    bool placed = false;
    // The frame the latest pass asked for (before any animation moved it), and whether that
    // placement still holds for the element and all it contains: nothing in it was evaluated,
    // scrolled or left moving since. A pass that asks for the same frame then leaves it be.
    Rect placedAt;
    bool placementHolds = false;
    // A custom layout (CustomLayout.h) left the element out of its latest placement: it has no
    // size and is neither drawn, hit nor announced.
    bool leftOutByLayout = false;
    // The frame on its way to where layout put it, once an animated change moved it.
    std::shared_ptr<Animated<Rect>> frameAnimation;
    // What the element's children drew, kept by a node that draws them often unchanged (the
    // content of a scroll view: a bar of many tabs), and whether it still holds: nothing inside
    // was evaluated, placed or changed its drawing since (DisplayListBuilder::drawKeptChildren).
    mutable std::shared_ptr<const KeptDrawing> keptDrawing;
    mutable bool drawingHolds = false;

private:
    static std::uint64_t nextSerial();

    std::unique_ptr<ElementState> state_;
    std::shared_ptr<ElementReference> reference_;
};

} // namespace tavlo::ui
