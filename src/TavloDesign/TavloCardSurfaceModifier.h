// A card: the view clipped to a rounded rectangle with continuous corners, on a "surfaceCard" fill
// that casts the e1 shadow ("surfaceCardHover" and e2 while hovered; the content casts none),
// outlined in "lineCard" at the hairline. In the dark appearance only (not in increased-contrast
// dark) a one-pixel "lineCardTopHighlight" runs along the top edge and down the two top corners,
// cut off at the height of the corner radius. Hover changes only the fill and the shadow, without
// an animation of its own. The lines take no pointer events.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct TavloCardSurfaceModifier {
    double cornerRadius = 0;
    bool isHovered = false;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const TavloCardSurfaceModifier&) const = default;
};

TavloCardSurfaceModifier tavloCardSurface(double cornerRadius, bool isHovered);

} // namespace tavlo
