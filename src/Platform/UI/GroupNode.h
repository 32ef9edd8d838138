// Views that stand for their children: inside a stack or grid row they open, and their children
// take their places one by one. Where nothing opens them (the root, under a modifier) they lay their
// children over each other, centred, as a ZStack would.
#pragma once

#include "Platform/UI/View.h"
#include "Platform/UI/ViewNode.h"

#include <vector>

namespace tavlo::ui {

class GroupNode : public ContainerNode {
public:
    using ContainerNode::ContainerNode;

    std::string_view kind() const override { return "Group"; }
    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override;
    void place(Element& element, Rect frame, LayoutPass& pass) const override;
    void appendLayoutChildren(Element& element, std::vector<Element*>& children) const override;
    std::optional<Axis> stackAxisOfChildren(const Element& element) const override;
};

} // namespace tavlo::ui
