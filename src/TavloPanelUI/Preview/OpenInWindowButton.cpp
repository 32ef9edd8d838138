/*
 * Builds a symbol button whose press sends an errand with the clip's id through the sender found
 * in the environment, so the view needs no controller of its own. Locale and sender are both read
 * while the body is built, and the action made from them goes with the button.
 */
#include "TavloPanelUI/Preview/OpenInWindowButton.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloSymbol.h"
#include "Platform/UI/Errand.h"
#include "TavloPanelUI/Lifts/LiftErrand.h"
#include "TavloPanelUI/Strings/PanelDetailStrings.h"

#include <memory>

namespace tavlo {

ui::View OpenInWindowButton::body(ui::Context& context) const
{
    // The button shows just a glyph, so these words serve both as help text and as accessibility
    // label.
    const std::string label = PanelUIStrings::detailWindowOpen(context.environment(ui::env::locale));
    const ui::ErrandSender send = context.environment(ui::env::errandSender);
    return ui::Button(send.action(LiftErrand{.action = LiftErrand::Action::openPreviewWindow, .clip = id}),
                      ui::Symbol(std::string(TavloSymbol::openInWindow), 12, ui::Font::Weight::medium))
        .buttonStyle(std::make_shared<TavloIconButtonStyle>(diameter))
        .help(label)
        .accessibilityLabel(label)
        // It lies over the picture of an image clip.
        .environment(ui::env::floatsOverHostedWidgets, true)
        .testTag("detail.openInWindow");
}

} // namespace tavlo
