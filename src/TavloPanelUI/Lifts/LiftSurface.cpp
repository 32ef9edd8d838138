/*
 * Wraps a Lift's content in padding, an optional sheet surface and a modal accessibility
 * container, in that order.
 */
#include "TavloPanelUI/Lifts/LiftSurface.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "TavloPanelUI/PanelSheetSurfaceModifier.h"

namespace tavlo {

ui::View LiftSurface::body(ui::Context&) const
{
    ui::View padded = content.padding(ui::EdgeInsets{.leading = horizontalInset, .trailing = horizontalInset});
    // Applied after the padding, so the sheet's surface covers the side margins too.
    if (isShelf)
        padded = padded.modifier(panelSheetSurface(shelfCornerRadius));
    ui::View container =
        padded.accessibilityElement(ui::AccessibilityChildBehavior::contain).accessibilityAddTraits(ui::AccessibilityTraits::modal);
    // An empty title sets no label at all, rather than an empty one.
    if (!title.empty())
        container = container.accessibilityLabel(title);
    return container.transition().testTag("lift.surface");
}

} // namespace tavlo
