/*
 * Draws a raised capsule with a dot, the count's text and an arrow, all inside one plain button.
 * The count comes from the panel model, which the body observes, and a press goes back to the same
 * model through `showNewClips`. The body draws the pill whatever the count is.
 */
#include "TavloPanelUI/NewClipsPill.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDot.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloRaisedSurfaceModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {

ui::View NewClipsPill::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // The action needs only the panel model, so it captures that and does not hold the controller.
    const std::shared_ptr<PanelModel> panel = controller->app->panel;
    // Observing the count makes the body run again when it changes, which renews both the visible
    // text and the label.
    context.observe(panel->newClipCount);
    // Built once and used twice, so a screen reader says exactly what the pill shows.
    const std::string text = PanelUIStrings::areaNewClips(panel->newClipCount.get(), locale);
    return ui::Button([panel] { panel->showNewClips(); },
                      ui::HStack(ui::HStackLayout{.spacing = 6},
                                 {ui::View(TavloDot::signal(6)),
                                  ui::Text(text).modifier(tavloFont(TavloFont::control)).foregroundStyle(TavloColor::textPrimary()),
                                  ui::Symbol(std::string(TavloSymbol::newClipsArrow), 10, ui::Font::Weight::semibold)
                                      .foregroundStyle(TavloColor::glyphSecondary())})
                          .padding(ui::EdgeInsets{.leading = 10, .trailing = 10})
                          .frame(ui::FixedFrame{.height = 24})
                          .modifier(tavloRaisedCapsule()))
        .buttonStyle(ui::plainButtonStyle())
        .accessibilityLabel(text)
        .testTag("newClipsPill");
}

} // namespace tavlo
