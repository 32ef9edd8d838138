// Putting children into frames: alignment offsets, mirroring for right-to-left layouts, and the
// overlaid layout of ZStack and groups (every child offered the same size, aligned in the frame).
#pragma once

#include "Platform/UI/Layout/Alignment.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Layout/LayoutDirection.h"
#include "Platform/UI/Layout/Proposal.h"

#include <optional>
#include <vector>

namespace tavlo::ui {

class Element;
class LayoutPass;

LayoutDirection layoutDirectionOf(const Element& element);

// The distance from the container's leading (or top) edge to the child's, for the child's
// length and the container's.
double alignmentOffset(HorizontalAlignment alignment, double container, double child);
double alignmentOffset(VerticalAlignment alignment, double container, double child);

// Whether the alignment lines children up on a text baseline.
bool isTextBaseline(VerticalAlignment alignment);
// The distance from a child's top to its first or last text baseline (`baseline` says which) at
// the size it answers for `proposal`, `height`; a child without text sits on its bottom edge.
double baselineOrBottom(LayoutPass& pass, Element& child, Proposal proposal, VerticalAlignment baseline, double height);

// The extent of children lined up on one baseline: the most any reaches above it and below it.
struct BaselineSpan {
    double above = 0;
    double below = 0;

    BaselineSpan& add(double baseline, double height);
    double height() const { return above + below; }
};

// The x of a child that lies `leadingOffset` from the leading edge of `container`: measured from
// the left in a left-to-right layout and from the right in a right-to-left one.
double mirroredX(const Rect& container, double leadingOffset, double width, LayoutDirection direction);

// The first or last text baseline (`which`) of the child `placeAligned` puts at `alignment` in a
// container `height` high, from the container's top; none when the child shows no text.
std::optional<double> alignedBaseline(LayoutPass& pass, Element& child, Proposal proposal, double height, VerticalAlignment alignment,
                                      VerticalAlignment which);

// Measures the child for `proposal` and places it, at the size it answers, aligned in `container`.
void placeAligned(LayoutPass& pass, Element& child, Proposal proposal, const Rect& container, Alignment alignment,
                  LayoutDirection direction);

Size measureOverlaid(LayoutPass& pass, const std::vector<Element*>& children, Proposal proposal);
void placeOverlaid(LayoutPass& pass, const std::vector<Element*>& children, const Rect& frame, Alignment alignment,
                   LayoutDirection direction);

} // namespace tavlo::ui
