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
    const bool marked = region != PanelRegion::query && controller->focusedRegion.get() == region;
    const ui::View ring = marked ? ui::RoundedRectangle(cornerRadius)
                                       .strokeBorder(TavloColor::focusRing(), ringWidth)
                                       .padding(-ringOutset)
                                       .allowsHitTesting(false)
                                       .accessibilityHidden()
                                 : ui::View();
    return content.overlay(ring)
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        // Named while it holds the screen reader's focus, which would otherwise land on a nameless
        // group; unnamed otherwise, so it never stands in for a control of the same name inside.
        .accessibility(ui::AccessibilityAttributes{
            .label = marked ? std::optional(PanelUIStrings::regionName(region, context.environment(ui::env::locale))) : std::nullopt,
            .focused = marked ? std::optional(true) : std::nullopt});
}

} // namespace tavlo
