// The well behind a borderless control (capsule and icon buttons, the chip's remove button):
// "surfaceWellStrong" while pressed, "surfaceWell" while hovered, and at rest the same well at
// opacity 0, so that hover fades the colour in rather than from clear.
#pragma once

#include "TavloDesign/TavloColorToken.h"

namespace tavlo {

const TavloColorToken& hoverSurfaceFill(bool isPressed, bool isHovered);

} // namespace tavlo
