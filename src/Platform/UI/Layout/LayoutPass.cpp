// Sizes remembered per element and proposal, a few per element: a window resized again and again
// offers new widths each time, and only the latest ones are asked for again.
#include "Platform/UI/Layout/LayoutPass.h"

#include "Platform/UI/Animation/Animated.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>
#include <utility>

namespace tavlo::ui {
namespace {

constexpr std::size_t rememberedSizes = 16;

} // namespace

Size LayoutPass::measure(Element& element, Proposal proposal)
{
    auto known = std::find_if(element.measurements.begin(), element.measurements.end(),
                              [&](const auto& measurement) { return measurement.first == proposal; });
    if (known != element.measurements.end())
        return known->second;
    Size size = element.node->measure(element, proposal, *this);
    if (element.measurements.size() == rememberedSizes)
        element.measurements.erase(element.measurements.begin());
    element.measurements.emplace_back(proposal, size);
    return size;
}

std::optional<double> LayoutPass::baseline(Element& element, Proposal proposal, VerticalAlignment which)
{
    return element.node->baseline(element, proposal, which, *this);
}

void LayoutPass::place(Element& element, Rect frame)
{
    // Placing an unchanged subtree at the frame it has would put every element where it is. A
    // pass that animates its changes places everything, since any frame may start moving.
    if (element.placementHolds && element.placedAt == frame && !animation_)
        return;
    const bool outerMoving = std::exchange(moving_, false);
    element.drawingHolds = false;
    const Rect shown = animator_ != nullptr ? animatedFrame(element, frame) : frame;
    element.frame = shown;
    element.placed = true;
    element.node->place(element, shown, *this);
    // A frame still on its way is placed again at the next frame, with all that contains it.
    moving_ = moving_ || (element.frameAnimation && element.frameAnimation->isRunning());
    element.placedAt = frame;
    element.placementHolds = !moving_;
    moving_ = moving_ || outerMoving;
}

Rect LayoutPass::animatedFrame(Element& element, Rect frame) const
{
    if (!element.frameAnimation) {
        if (!animation_ || !element.placed || element.frame == frame)
            return frame;
        element.frameAnimation = std::make_shared<Animated<Rect>>(element.frame);
    }
    if (animation_)
        element.frameAnimation->set(frame, animation_, *animator_);
    else
        element.frameAnimation->retarget(frame);
    return element.frameAnimation->presented();
}

double LayoutPass::layoutPriority(Element& element)
{
    if (!element.rememberedLayoutPriority)
        element.rememberedLayoutPriority = element.node->layoutPriority(element);
    return *element.rememberedLayoutPriority;
}

const std::vector<Element*>& LayoutPass::layoutChildren(Element& element)
{
    if (!element.hasLayoutChildren) {
        for (const auto& child : element.children)
            child->node->appendLayoutChildren(*child, element.layoutChildren);
        element.hasLayoutChildren = true;
    }
    return element.layoutChildren;
}

} // namespace tavlo::ui
