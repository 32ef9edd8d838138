// Alignment is a fraction of the free space: 0 at the leading or top edge, one half in the
// middle, 1 at the trailing or bottom edge; right-to-left layouts mirror only horizontal positions.
#include "Platform/UI/Layout/Placement.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LayoutPass.h"

#include <algorithm>

namespace tavlo::ui {

// Turns alignments into positions and puts children there. Each alignmentOffset gives a distance
// from the leading or top edge, mirroredX turns the horizontal one into an x for the layout
// direction, and placeAligned joins both with the child's measured size. Overlaid children take
// two steps: measureOverlaid finds the largest width and height, then placeOverlaid offers each
// child the final frame's size and aligns its answer there. Nothing is kept here between calls.
LayoutDirection layoutDirectionOf(const Element& element)
{
    return element.environment[env::layoutDirection];
}

double alignmentOffset(HorizontalAlignment alignment, double container, double child)
{
    switch (alignment) {
    case HorizontalAlignment::leading:
        return 0;
    case HorizontalAlignment::center:
        // Negative when the child is larger, so it overhangs both edges equally: container 100 and
        // child 140 give -20.
        return (container - child) / 2;
    case HorizontalAlignment::trailing:
        return container - child;
    }
    return 0;
}

double alignmentOffset(VerticalAlignment alignment, double container, double child)
{
    switch (alignment) {
    case VerticalAlignment::top:
    case VerticalAlignment::firstTextBaseline:
        return 0;
    case VerticalAlignment::center:
        return (container - child) / 2;
    case VerticalAlignment::bottom:
    case VerticalAlignment::lastTextBaseline:
        return container - child;
    }
    return 0;
}

bool isTextBaseline(VerticalAlignment alignment)
{
    return alignment == VerticalAlignment::firstTextBaseline || alignment == VerticalAlignment::lastTextBaseline;
}

double baselineOrBottom(LayoutPass& pass, Element& child, Proposal proposal, VerticalAlignment baseline, double height)
{
    return pass.baseline(child, proposal, baseline).value_or(height);
}

BaselineSpan& BaselineSpan::add(double baseline, double height)
{
    // The two maxima may come from different children, so the span can exceed each child's height.
    // Baseline 12 of height 20, then 16 of 18, leave above 16 and below 8: 24 in all.
    above = std::max(above, baseline);
    below = std::max(below, height - baseline);
    return *this;
}

double mirroredX(const Rect& container, double leadingOffset, double width, LayoutDirection direction)
{
    // Container from 0 to 100, leadingOffset 10, width 30: x is 60 here and 10 left to right.
    if (direction == LayoutDirection::rightToLeft)
        return container.maxX() - leadingOffset - width;
    return container.minX() + leadingOffset;
}

std::optional<double> alignedBaseline(LayoutPass& pass, Element& child, Proposal proposal, double height, VerticalAlignment alignment,
                                      VerticalAlignment which)
{
    const std::optional<double> baseline = pass.baseline(child, proposal, which);
    if (!baseline)
        return std::nullopt;
    // The child's own baseline counts from its top, so its shift in the container is added: height
    // 40, a centred child 20 high and baseline 15 give 10 + 15 = 25.
    return alignmentOffset(alignment, height, pass.measure(child, proposal).height) + *baseline;
}

void placeAligned(LayoutPass& pass, Element& child, Proposal proposal, const Rect& container, Alignment alignment,
                  LayoutDirection direction)
{
    Size size = pass.measure(child, proposal);
    double x = mirroredX(container, alignmentOffset(alignment.horizontal, container.width(), size.width), size.width, direction);
    double y = container.minY() + alignmentOffset(alignment.vertical, container.height(), size.height);
    pass.place(child, Rect{{x, y}, size});
}

Size measureOverlaid(LayoutPass& pass, const std::vector<Element*>& children, Proposal proposal)
{
    Size size;
    for (Element* child : children) {
        Size childSize = pass.measure(*child, proposal);
        size.width = std::max(size.width, childSize.width);
        size.height = std::max(size.height, childSize.height);
    }
    return size;
}

void placeOverlaid(LayoutPass& pass, const std::vector<Element*>& children, const Rect& frame, Alignment alignment,
                   LayoutDirection direction)
{
    for (Element* child : children)
        placeAligned(pass, *child, Proposal::exactly(frame.size), frame, alignment, direction);
}

} // namespace tavlo::ui
