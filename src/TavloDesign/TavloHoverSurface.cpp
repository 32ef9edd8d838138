/*
 * Picks a colour token by button state, with press winning over hover.
 */
#include "TavloDesign/TavloHoverSurface.h"

#include "TavloDesign/TavloColor.h"

namespace tavlo {

const TavloColorToken& hoverSurfaceFill(bool isPressed, bool isHovered)
{
    // Static, because a reference to it is returned.
    static const TavloColorToken resting = TavloColor::surfaceWell().opacity(0);
    if (isPressed)
        return TavloColor::surfaceWellStrong();
    return isHovered ? TavloColor::surfaceWell() : resting;
}

} // namespace tavlo
