/*
 * Gives a Lift's content its side insets, the sheet surface if it is a shelf, and one modal
 * accessibility container around the whole.
 */
#include "TavloPanelUI/LiftSurface.h"

#include "Platform/UI/AccessibilityAttributes.h"
#include "Platform/UI/AccessibilityTraits.h"
#include "TavloPanelUI/PanelSheetSurfaceModifier.h"

namespace tavlo {

ui::View LiftSurface::body(ui::Context&) const
{
    ui::View padded = content.padding(ui::EdgeInsets{.leading = horizontalInset, .trailing = horizontalInset});
    // Comes after the padding, so the sheet covers the insets too.
    if (isShelf)
        padded = padded.modifier(panelSheetSurface(shelfCornerRadius));
    return padded.accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityAddTraits(ui::AccessibilityTraits::modal)
        .transition()
        .testTag("lift.surface");
}

} // namespace tavlo
