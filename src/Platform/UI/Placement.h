// Putting children into frames: alignment offsets, mirroring for right-to-left layouts, and the
// overlaid layout of ZStack and groups (every child offered the same size, aligned in the frame).
#pragma once

#include "Platform/UI/Alignment.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/LayoutDirection.h"
#include "Platform/UI/Proposal.h"

#include <vector>

namespace tavlo::ui {

class Element;
class LayoutPass;

LayoutDirection layoutDirectionOf(const Element& element);

// The distance from the container's leading (or top) edge to the child's, for the child's
// length and the container's.
double alignmentOffset(HorizontalAlignment alignment, double container, double child);
double alignmentOffset(VerticalAlignment alignment, double container, double child);

// The x of a child that lies `leadingOffset` from the leading edge of `container`: measured from
// the left in a left-to-right layout and from the right in a right-to-left one.
double mirroredX(const Rect& container, double leadingOffset, double width, LayoutDirection direction);

// Measures the child for `proposal` and places it, at the size it answers, aligned in `container`.
void placeAligned(LayoutPass& pass, Element& child, Proposal proposal, const Rect& container, Alignment alignment,
                  LayoutDirection direction);

Size measureOverlaid(LayoutPass& pass, const std::vector<Element*>& children, Proposal proposal);
void placeOverlaid(LayoutPass& pass, const std::vector<Element*>& children, const Rect& frame, Alignment alignment,
                   LayoutDirection direction);

} // namespace tavlo::ui
