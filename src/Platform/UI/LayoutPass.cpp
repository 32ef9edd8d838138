// Measurements are remembered per element and proposal, and forgotten when the next pass begins.
#include "Platform/UI/LayoutPass.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>

namespace tavlo::ui {

// Each entry point calls this first, so an element drops what the previous pass remembered when it
// is first touched, without a walk over the whole tree.
void LayoutPass::begin(Element& element) const
{
    if (element.pass == number_)
        return;
    element.pass = number_;
    element.measurements.clear();
    element.layoutChildren.clear();
    element.hasLayoutChildren = false;
}

Size LayoutPass::measure(Element& element, Proposal proposal)
{
    begin(element);
    // Only an identical proposal counts as known; a different one is measured anew even if the
    // answer would be the same.
    auto known = std::find_if(element.measurements.begin(), element.measurements.end(),
                              [&](const auto& measurement) { return measurement.first == proposal; });
    if (known != element.measurements.end())
        return known->second;
    Size size = element.node->measure(element, proposal, *this);
    element.measurements.emplace_back(proposal, size);
    return size;
}

void LayoutPass::place(Element& element, Rect frame)
{
    begin(element);
    // Set before the node places its children, so the element already has its new frame while they
    // are placed.
    element.frame = frame;
    element.node->place(element, frame, *this);
}

const std::vector<Element*>& LayoutPass::layoutChildren(Element& element)
{
    begin(element);
    // A flag and not a test for emptiness, or an element without layout children would be
    // collected again at each call.
    if (!element.hasLayoutChildren) {
        for (const auto& child : element.children)
            child->node->appendLayoutChildren(*child, element.layoutChildren);
        element.hasLayoutChildren = true;
    }
    return element.layoutChildren;
}

} // namespace tavlo::ui
