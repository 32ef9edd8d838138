#include "TavloPanelUI/PanelRegionModifier.h"

#include "Platform/UI/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Shape.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/PanelController.h"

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
        .accessibility(ui::AccessibilityAttributes{.focused = marked ? std::optional(true) : std::nullopt});
}

} // namespace tavlo
