#include "TavloPanelUI/Organization/OrganizationSheetsModifier.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/ModalPresentation.h"
#include "Platform/UI/Layout/ZStack.h"
#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloPanelUI/Organization/OrganizationSheetView.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelController.h"

namespace tavlo {

ui::View OrganizationSheetsModifier::body(ui::Context& context, const ui::View& content) const
{
    OrganizationUIState& state = *controller->organization;
    context.observe(state.sheet);
    const std::optional<OrganizationUIState::Sheet> sheet = state.sheet.get();
    const double dimming = layout == PanelLayout::palette ? paletteDimming : shelfDimming;
    ui::View shown = content.opacity(sheet ? dimming : 1.0).allowsHitTesting(!sheet).accessibilityHidden(sheet.has_value());
    std::vector<ui::View> overlay;
    if (sheet) {
        overlay.push_back(ui::View(OrganizationSheetView{controller, *sheet, layout})
                              .accessibilityElement(ui::AccessibilityChildBehavior::contain)
                              .accessibilityAddTraits(ui::AccessibilityTraits::modal)
                              .modifier(ui::ModalPresentation{})
                              .transition());
    }
    return shown.overlay(ui::ZStack(std::move(overlay))).modifier(tavloAnimation(TavloMotion::fadeIn(), sheet));
}

} // namespace tavlo
