// Content that fades out over a band at its bottom or trailing end: a single line of a code or
// text card at its trailing end (12 points), a text's bottom while it overflows (16 points), the
// body of a snippet card.
//
// The content is masked: fully shown up to the band, then a linear gradient to nothing at the
// edge. Only `bottom` fades vertically; every other edge fades the trailing end (the leading side
// in a right-to-left layout). Inactive, the content is left exactly as it is. The mask's colour is
// the design's opaque content-label colour of the light appearance; only its opacity counts.
#pragma once

#include "Platform/UI/Layout/Edge.h"
#include "Platform/UI/View.h"

namespace tavlo {

struct FadingEdge {
    ui::Edge edge = ui::Edge::bottom;
    double length = 0;
    bool isActive = true;

    ui::View body(ui::Context& context, const ui::View& content) const;

    bool operator==(const FadingEdge&) const = default;
};

} // namespace tavlo
