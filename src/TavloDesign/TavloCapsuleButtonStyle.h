// The small text buttons of the panel: the label in the control style, padded 6 points each side,
// on a capsule `height` points high that is invisible at rest, shows "surfaceWell" on hover and
// "surfaceWellStrong" while pressed. The button lays out at least 24 points high (the least hit
// target) with the capsule centred in it, and takes the pointer on a capsule over its whole frame,
// so a click just above a 22-point capsule still presses it. Disabled, the label is tertiary and
// hover never shows. Hover changes animate with the hover motion (its reduced form under reduce
// motion); press and enabled changes do not animate.
#pragma once

#include "Platform/UI/Controls/ButtonStyle.h"

#include <memory>

namespace tavlo {

class TavloCapsuleButtonStyle final : public ui::ButtonStyle {
public:
    explicit TavloCapsuleButtonStyle(double height) : height_(height) { }

    ui::View makeBody(const ui::ButtonConfiguration& configuration) const override;

private:
    double height_;
};

} // namespace tavlo
