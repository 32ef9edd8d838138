/*
 * Lays out two labelled text fields whose text lives in the controller's EditLiftState, not in the
 * view. Each field is a getter and setter pair: typing goes out through the controller's `change`,
 * and the shown text comes back through `read`, while the body observes the controller's state.
 * Both rows use the same label width, so the two fields line up.
 */
#include "TavloPanelUI/LinkEditForm.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {
namespace {

// The fixed width with trailing alignment sets the end of each title against its field, and the
// baseline alignment keeps the title level with the typed text.
ui::View row(std::string title, ui::View field)
{
    return ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 8},
                      {ui::Text(std::move(title))
                           .modifier(tavloFont(TavloFont::meta))
                           .foregroundStyle(TavloColor::textSecondary())
                           .frame(ui::FixedFrame{.width = LinkEditForm::labelWidth, .alignment = ui::Alignment::trailing}),
                       std::move(field)});
}

} // namespace

ui::View LinkEditForm::body(ui::Context& context) const
{
    // The getters below run inside closures and go through the controller, so the body's
    // dependence on the state is declared here by hand.
    context.observe(lifts->state);
    const Locale& locale = context.environment(ui::env::locale);
    // The closures capture this pointer and not the view, so they hold the controller alive and do
    // not depend on the view value they were built from.
    const std::shared_ptr<LiftController> owner = lifts;
    ui::View title =
        ui::TextField(
            {.text = {[owner] { return owner->read<EditLiftState>([](const EditLiftState& edit) { return edit.linkTitle.value_or(""); }); },
                      [owner](std::string text) {
                          // The edit captures `text` by reference and moves from it, so it relies
                          // on `change` running it before returning, and no more than once.
                          owner->change<EditLiftState>([&](EditLiftState& edit) { edit.linkTitle = std::move(text); });
                      }},
             .placeholder = PanelUIStrings::infoTitlePlaceholder(locale),
             .accessibilityLabel = PanelUIStrings::infoTitle(locale),
             .style = ui::TextFieldConfiguration::Style::roundedBorder})
            .testTag("edit.linkTitle");
    // The direction is set on this field alone; its label and the title row keep the interface's
    // direction.
    ui::View address =
        ui::TextField({.text = {[owner] { return owner->read<EditLiftState>([](const EditLiftState& edit) { return edit.draft; }); },
                                [owner](std::string text) {
                                    owner->change<EditLiftState>([&](EditLiftState& edit) { edit.draft = std::move(text); });
                                }},
                       .placeholder = "https://",
                       .focusRequest = 1,
                       .accessibilityLabel = PanelUIStrings::toolsEditUrl(locale),
                       .style = ui::TextFieldConfiguration::Style::roundedBorder})
            .modifier(tavloFont(TavloFont::mono))
            .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
            .testTag("edit.linkURL");
    // The infinite limits let the form fill the room it is offered, and the alignment then keeps
    // the rows in the top leading corner.
    return ui::VStack(
               ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
               {row(PanelUIStrings::infoTitle(locale), std::move(title)), row(PanelUIStrings::toolsEditUrl(locale), std::move(address))})
        .padding(ui::EdgeInsets{.top = 12, .bottom = 12})
        .frame(ui::FrameLimits{
            .maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity, .alignment = ui::Alignment::topLeading})
        .testTag("edit.linkForm");
}

} // namespace tavlo
