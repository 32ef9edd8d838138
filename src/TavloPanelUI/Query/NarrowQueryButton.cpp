/*
 * Draws the search glyph on a round well and, when pressed, asks the controller to focus the
 * query. One localized name serves as both tooltip and accessibility label, so the two cannot
 * differ.
 */
#include "TavloPanelUI/Query/NarrowQueryButton.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelDetailStrings.h"

namespace tavlo {

ui::View NarrowQueryButton::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // The press handler gets its own shared reference, so the controller stays alive for as long
    // as the button can be pressed, even after this view value is gone.
    const std::shared_ptr<PanelController> owner = controller;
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
