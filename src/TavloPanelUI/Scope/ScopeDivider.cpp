/*
 * Draws the hairline at its fixed size and pads it afterwards, so the insets widen its place in
 * the row to 5 points, not the line.
 */
#include "TavloPanelUI/Scope/ScopeDivider.h"

#include "Platform/UI/Drawing/Shape.h"
#include "TavloDesign/TavloColor.h"

namespace tavlo {

ui::View ScopeDivider::body(ui::Context&) const
{
    return ui::Rectangle()
        .fill(TavloColor::lineHairline())
        .frame(ui::FixedFrame{.width = lineWidth, .height = lineHeight})
        .padding(ui::EdgeInsets{.leading = sideInset, .trailing = sideInset})
        .accessibilityHidden()
        .testTag("scope.divider");
}

} // namespace tavlo
