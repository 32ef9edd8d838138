#include "TavloPanelUI/OrganizationSheetsModifier.h"

#include "Platform/UI/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/ModalPresentation.h"
#include "Platform/UI/ZStack.h"
#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloPanelUI/OrganizationSheetView.h"
#include "TavloPanelUI/OrganizationUIState.h"
#include "TavloPanelUI/PanelController.h"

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
