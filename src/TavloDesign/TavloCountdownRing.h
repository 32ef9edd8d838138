// A circular countdown: a faint "lineHairline" track and on it a "textSecondary" arc with round
// caps that ends at 12 o'clock and reaches back counter-clockwise over the fraction of time left,
// so its free end moves clockwise towards 12 as the time runs out. The strokes' outer edge
// touches the ring's `diameter` square. Hidden from accessibility; it does not animate by itself.
//
// `remaining` is clamped to 0...1 when the ring is made; a value that is not a number counts as
// no time left.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

class TavloCountdownRing {
public:
    TavloCountdownRing(double remaining, double diameter, double lineWidth);

    double remaining() const { return remaining_; }

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloCountdownRing&) const = default;

private:
    double remaining_;
    double diameter_;
    double lineWidth_;
};

} // namespace tavlo
