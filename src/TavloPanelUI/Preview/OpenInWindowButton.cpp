#include "TavloPanelUI/Preview/OpenInWindowButton.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloSymbol.h"
#include "Platform/UI/Intent.h"
#include "TavloPanelUI/Lifts/LiftIntent.h"
#include "TavloPanelUI/Strings/PanelDetailStrings.h"

#include <memory>

namespace tavlo {

ui::View OpenInWindowButton::body(ui::Context& context) const
{
    const std::string label = PanelUIStrings::detailWindowOpen(context.environment(ui::env::locale));
    const ui::IntentSender send = context.environment(ui::env::intentSender);
    return ui::Button(send.action(LiftIntent{.action = LiftIntent::Action::openPreviewWindow, .clip = id}),
                      ui::Symbol(std::string(TavloSymbol::openInWindow), 12, ui::Font::Weight::medium))
        .buttonStyle(std::make_shared<TavloIconButtonStyle>(diameter))
        .help(label)
        .accessibilityLabel(label)
        // It lies over the picture of an image clip.
        .environment(ui::env::floatsOverHostedWidgets, true)
        .testTag("detail.openInWindow");
}

} // namespace tavlo
