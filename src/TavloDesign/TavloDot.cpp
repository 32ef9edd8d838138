/*
 * Draws a filled circle and, if an edge token is set, overlays an inner border before fixing the
 * size.
 */
#include "TavloDesign/TavloDot.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"

#include "Platform/UI/Drawing/Shape.h"

namespace tavlo {

TavloDot TavloDot::signal(double diameter)
{
    return TavloDot{TavloColor::signal(), TavloColor::signalEdge(), diameter};
}

ui::View TavloDot::body(ui::Context& context) const
{
    const TavloEnvironmentTraits traits(context);
    ui::View disc = ui::Circle().fill(fill);
    // The width comes from the environment's pixel size, so the edge follows the display's scale.
    if (edge)
        disc = disc.overlay(ui::Circle().strokeBorder(*edge, traits.pixel()));
    return disc.frame(ui::FixedFrame{diameter, diameter}).accessibilityHidden();
}

} // namespace tavlo
