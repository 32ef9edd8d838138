// A mask that fades a scrolling strip at its ends: clear at the leading edge to opaque over
// `leading` points, opaque in the middle, opaque to clear over the last `trailing` points (a width
// of 0 leaves that end sharp). The ends follow the layout direction. The scope bar's mask fades both ends
// 16 points; the shelf's lane fades an end only while more content lies beyond it.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct EdgeFadeMask {
    static constexpr double scopeBarWidth = 16;
    static constexpr double laneWidth = 24;

    double leading = scopeBarWidth;
    double trailing = scopeBarWidth;

    // The lane's fades: the leading one once it scrolled past 1 point, the trailing one while more
    // than a point lies beyond the visible part or before the content was measured.
    static EdgeFadeMask lane(double offset, double content, double container);

    ui::View body(ui::Context& context) const;
    bool operator==(const EdgeFadeMask&) const = default;
};

} // namespace tavlo
