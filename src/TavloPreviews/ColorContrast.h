// How legible text in a colour clip's colour would be on white and on black, by WCAG 2: the colour
// composited over opaque white, its contrast against each. The meta line and the spoken label
// both describe the better of the two, white on a tie.
#pragma once

#include "TavloDesign/TavloRGBA.h"

namespace tavlo {

struct ColorContrast {
    double onWhite = 1;
    double onBlack = 1;

    static ColorContrast of(const TavloRGBA& color);

    bool isBetterOnWhite() const { return onWhite >= onBlack; }
    double better() const { return isBetterOnWhite() ? onWhite : onBlack; }
};

} // namespace tavlo
