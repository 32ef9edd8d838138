// Groups: children by position, opened by the container around them.
#include "Platform/UI/Group.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/GroupNode.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/Layout/Placement.h"

namespace tavlo::ui {

Size GroupNode::measure(Element& element, Proposal proposal, LayoutPass& pass) const
{
    return measureOverlaid(pass, pass.layoutChildren(element), proposal);
}

void GroupNode::place(Element& element, Rect frame, LayoutPass& pass) const
{
    placeOverlaid(pass, pass.layoutChildren(element), frame, Alignment::center, layoutDirectionOf(element));
}

// Each child's node decides what it contributes, so a group within a group adds its own children
// in place: Group(Group(a, b), c) of plain views gives a, b, c. Every slot must hold an element by
// then.
void GroupNode::appendLayoutChildren(Element& element, std::vector<Element*>& children) const
{
    for (const auto& child : element.children)
        child->node->appendLayoutChildren(*child, children);
}

// A group has no axis of its own: it answers with that of the stack around it, since that stack
// lays out the opened children.
std::optional<Axis> GroupNode::stackAxisOfChildren(const Element& element) const
{
    return enclosingStackAxis(element);
}

View Group(std::vector<View> children)
{
    return View(std::make_shared<const GroupNode>(std::move(children)));
}

} // namespace tavlo::ui
