/*
 * Lays a dashed outline over the given content as an overlay and returns the two as one view; the
 * stroke takes its width from one design token and its dash from another.
 */
#include "TavloPreviews/RevealedBorder.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloStroke.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Drawing/StrokeStyle.h"

namespace tavlo {

ui::View RevealedBorder::body(ui::Context& context, const ui::View& content) const
{
    const ui::StrokeStyle stroke{.lineWidth = TavloStroke::tokenSelected().width, .dash = TavloStroke::dashed().dash};
    return content.overlay(ui::RoundedRectangle(radius)
                               .strokeBorder(TavloColor::textTertiary().resolve(context), stroke)
                               .allowsHitTesting(false)
                               .testTag("RevealedBorder"));
}

} // namespace tavlo
