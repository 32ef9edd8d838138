// One view of an evaluated tree: the node it shows now, the environment it was evaluated with,
// its children, what its node keeps between evaluations (state, a component's body, text layouts)
// and where the latest layout pass put it.
//
// Elements are the view tree's own; they live on the main executor. An element lasts as long as a
// view of the same kind and identity stays at its place; its state goes with it.
#pragma once

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Proposal.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tavlo::ui {

class ViewNode;

// What a kind of node keeps in its element between evaluations and passes.
struct ElementState {
    virtual ~ElementState() = default;
};

class Element {
public:
    Element(std::shared_ptr<const ViewNode> shownNode, Element* parentElement)
        : node(std::move(shownNode)), parent(parentElement), depth(parentElement != nullptr ? parentElement->depth + 1 : 0)
    {
    }
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // The node's own state, made empty on first use. One element always shows one kind of node,
    // so it always asks for the same kind of state.
    template <typename S>
    S& state()
    {
        if (!state_)
            state_ = std::make_unique<S>();
        assert(dynamic_cast<S*>(state_.get()) != nullptr);
        return static_cast<S&>(*state_);
    }

    // The node's state when it made one, for reading only.
    template <typename S>
    const S* existingState() const
    {
        return dynamic_cast<const S*>(state_.get());
    }

    std::shared_ptr<const ViewNode> node;
    EnvironmentValues environment;
    Element* const parent;
    const int depth;
    std::vector<std::unique_ptr<Element>> children;

    // The latest layout pass: its number, the sizes measured in it, the children a container laid
    // out (groups and ForEach opened), and the frame in root coordinates.
    std::uint64_t pass = 0;
    std::vector<std::pair<Proposal, Size>> measurements;
    std::vector<Element*> layoutChildren;
    bool hasLayoutChildren = false;
    Rect frame;

private:
    std::unique_ptr<ElementState> state_;
};

} // namespace tavlo::ui
