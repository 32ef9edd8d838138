#include "TavloDesign/TavloCountdownRing.h"

#include "TavloDesign/TavloColor.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/ZStack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavlo {

TavloCountdownRing::TavloCountdownRing(double remaining, double diameter, double lineWidth)
    : remaining_(std::isnan(remaining) ? 0 : std::clamp(remaining, 0.0, 1.0)), diameter_(diameter), lineWidth_(lineWidth)
{
}

ui::View TavloCountdownRing::body(ui::Context&) const
{
    // The circle's path starts at 3 o'clock and runs clockwise; trimmed to its end and turned a
    // quarter back, the arc ends at 12 o'clock.
    const ui::View track =
        ui::Circle().stroke(TavloColor::lineHairline(), ui::StrokeStyle{.lineWidth = lineWidth_, .lineCap = ui::StrokeStyle::Cap::butt});
    const ui::View arc =
        ui::Circle()
            .trim(1 - remaining_, 1)
            .stroke(TavloColor::textSecondary(), ui::StrokeStyle{.lineWidth = lineWidth_, .lineCap = ui::StrokeStyle::Cap::round})
            .rotationEffect(-std::numbers::pi / 2);
    return ui::ZStack({track, arc}).padding(lineWidth_ / 2).frame(ui::FixedFrame{diameter_, diameter_}).accessibilityHidden();
}

} // namespace tavlo
