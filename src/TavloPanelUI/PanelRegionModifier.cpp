/*
 * Makes a view a stop of the reading focus and ties it to the controller's focused region both
 * ways. Reading the binding asks whether this region is the focused one; writing it moves the
 * focus here or hands it back to the query. As the body observes the focused region, the ring
 * follows changes made by other regions too.
 */
#include "TavloPanelUI/PanelRegionModifier.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelDetailStrings.h"

namespace tavlo {

ui::View PanelRegionModifier::body(ui::Context& context, const ui::View& content) const
{
    context.observe(controller->focusedRegion);
    // The binding holds the controller through this pointer and not through the modifier, so it
    // stays usable after this value is gone.
    const std::shared_ptr<PanelController> owner = controller;
    const PanelRegion shown = region;
    const ui::Binding<bool> isRead{[owner, shown] { return owner->focusedRegion.get() == shown; },
                                   [owner, shown](bool isRead) {
                                       // Leaving resets the region only while it is still this
                                       // one. If focus has already moved from the banner to the
                                       // footer, a late false from the banner must not send it to
                                       // the query.
                                       if (isRead)
                                           owner->focusRegion(shown);
                                       else if (owner->focusedRegion.get() == shown)
                                           owner->focusedRegion.set(PanelRegion::query);
                                   }};
    // The query keeps its place in the order and its binding, but gets no name, ring or grouping.
    if (region == PanelRegion::query)
        return content.focusSection(ui::FocusRegion{.order = static_cast<int>(region), .isRead = isRead});
    const bool marked = controller->focusedRegion.get() == region;
    // The negative padding pushes the ring outward past the content's edge. It takes no clicks and
    // is hidden from the screen reader, so it changes nothing but the look.
    const ui::View ring = marked ? ui::RoundedRectangle(cornerRadius)
                                       .strokeBorder(TavloColor::focusRing(), ringWidth)
                                       .padding(-ringOutset)
                                       .allowsHitTesting(false)
                                       .accessibilityHidden()
                                 : ui::View();
    return content.overlay(ring)
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .focusSection(ui::FocusRegion{.name = PanelUIStrings::regionName(region, context.environment(ui::env::locale)),
                                      .order = static_cast<int>(region),
                                      .isRead = isRead});
}

} // namespace tavlo
