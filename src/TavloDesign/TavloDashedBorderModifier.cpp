/*
 * Overlays the content with a rounded outline whose colour and dash pattern both depend on the
 * traits read from the environment, so the border follows the theme around it.
 */
#include "TavloDesign/TavloDashedBorderModifier.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloStroke.h"

#include "Platform/UI/Drawing/Shape.h"

namespace tavlo {

ui::View TavloDashedBorderModifier::body(ui::Context& context, const ui::View& content) const
{
    const TavloEnvironmentTraits traits(context);
    const TavloStroke::Token& dashed = TavloStroke::dashed();
    ui::StrokeStyle stroke{.lineWidth = dashed.width};
    // The stroke starts without a dash pattern, so skipping this assignment is what leaves the
    // line solid.
    if (!traits.isIncreasedContrast())
        stroke.dash = dashed.dash;
    return content.overlay(
        ui::RoundedRectangle(cornerRadius).strokeBorder(TavloColor::lineDashed().color(traits.theme()), stroke).allowsHitTesting(false));
}

TavloDashedBorderModifier tavloDashedBorder(double cornerRadius)
{
    return TavloDashedBorderModifier{cornerRadius};
}

} // namespace tavlo
