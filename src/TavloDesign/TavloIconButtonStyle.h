// The small round glyph buttons of the panel and the clip previews: the label in
// "glyphSecondary" (at 40% while disabled) on a circle `diameter` points across that is invisible
// at rest, shows "surfaceWell" on hover and "surfaceWellStrong" while pressed. The button lays out
// a square of at least 24 points with the circle in its middle, and takes the pointer on a circle
// grown outward from that square by the difference: 28 points across for a 20-point button, its
// own circle from 24 points on. Disabled, hover never shows. Hover changes animate with the hover
// motion (its reduced form under reduce motion); press and enabled changes do not animate.
#pragma once

#include "Platform/UI/Controls/ButtonStyle.h"

namespace tavlo {

class TavloIconButtonStyle final : public ui::ButtonStyle {
public:
    explicit TavloIconButtonStyle(double diameter) : diameter_(diameter) { }

    ui::View makeBody(const ui::ButtonConfiguration& configuration) const override;

private:
    double diameter_;
};

} // namespace tavlo
