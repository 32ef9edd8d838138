/*
 * Fills a circle with the accent color and fixes its frame to the diameter both ways.
 */
#include "TavloPanelUI/Clips/ArrivalDot.h"

#include "Platform/UI/Drawing/Shape.h"
#include "TavloDesign/TavloColor.h"

namespace tavlo {

ui::View ArrivalDot::body(ui::Context&) const
{
    return ui::Circle().fill(TavloColor::accent()).frame(ui::FixedFrame{diameter, diameter}).transition().accessibilityHidden(true);
}

} // namespace tavlo
