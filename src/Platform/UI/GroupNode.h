// Views that stand for their children: inside a stack or grid row they open, and their children
// take their places one by one. Where nothing opens them (the root, under a modifier) they lay their
// children over each other, centred, as a ZStack would.
#pragma once

#include "Platform/UI/View.h"
#include "Platform/UI/ViewNode.h"

#include <vector>

namespace tavlo::ui {

class GroupNode : public ViewNode {
public:
    explicit GroupNode(std::vector<View> children) : children_(std::move(children)) {}

    std::string_view kind() const override { return "Group"; }
    void reconcile(Element& element, Evaluator& evaluator) const override;
    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override;
    void place(Element& element, Rect frame, LayoutPass& pass) const override;
    void appendLayoutChildren(Element& element, std::vector<Element*>& children) const override;
    std::optional<Axis> stackAxisOfChildren(const Element& element) const override;
    void dumpChildren(const Element& element, std::vector<const Element*>& children) const override;

private:
    std::vector<View> children_;
};

} // namespace tavlo::ui
