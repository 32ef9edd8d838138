/*
 * Pads the field before the fill and hairline are added, so both take in the extra room: 8 points
 * of width and 6 of height.
 */
#include "TavloPanelUI/RoundedFieldBorder.h"

#include "Platform/UI/Drawing/Shape.h"
#include "TavloDesign/TavloColor.h"

namespace tavlo {

ui::View RoundedFieldBorder::body(ui::Context&, const ui::View& content) const
{
    return content.padding(ui::EdgeInsets{.top = 3, .leading = 4, .bottom = 3, .trailing = 4})
        .background(ui::RoundedRectangle(5).fill(TavloColor::surfaceWell()))
        .overlay(ui::RoundedRectangle(5).stroke(TavloColor::lineHairline(), 1));
}

} // namespace tavlo
