/*
 * Draws a search symbol on a filled circle as a plain button whose press calls the controller's
 * `focusQuery`.
 */
#include "TavloPanelUI/NarrowQueryButton.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Shape.h"
#include "Platform/UI/Symbol.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/PanelDetailStrings.h"

namespace tavlo {

ui::View NarrowQueryButton::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // The action captures this pointer, not the view, so the controller lives as long as the
    // button's closure does.
    const std::shared_ptr<PanelController> owner = controller;
    // The button shows no text, so this one name serves both as its help and as its accessibility
    // label.
    const std::string name = PanelUIStrings::detailQueryButton(locale);
    return ui::Button([owner] { owner->focusQuery(); },
                      ui::Symbol(std::string(TavloSymbol::search), 14)
                          .foregroundStyle(TavloColor::glyphSecondary())
                          .frame(ui::FixedFrame{size, size})
                          .background(ui::Circle().fill(TavloColor::surfaceWell())))
        .buttonStyle(ui::plainButtonStyle())
        .contentShape(ui::Circle())
        .help(name)
        .accessibilityLabel(name)
        .testTag("shelf.narrowQuery");
}

} // namespace tavlo
