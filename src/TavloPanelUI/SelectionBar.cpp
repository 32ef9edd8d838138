/*
 * Lays out the count, the action buttons, a flexible gap and the clear button in one row. The body
 * observes the selection, takes the actions with their current keycaps from the static list, and
 * renders that list twice, with and without titles, for ViewThatFits to choose from. An action's
 * click goes to the controller as a command, while clearing goes straight to the panel model.
 */
#include "TavloPanelUI/SelectionBar.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ViewThatFits.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloCapsuleButtonStyle.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <limits>

namespace tavlo {
namespace {

constexpr double barSpacing = 12;
constexpr double barHeight = 36;

// Builds one capsule button in either form. The accessibility label is the title in both, and the
// test tag is made from the symbol, so it stays the same in each language and at each width.
ui::View actionButton(const std::shared_ptr<PanelController>& controller, const SelectionBar::Action& action, bool titled)
{
    std::vector<ui::View> label;
    // With titles on, only a destructive action keeps its symbol: delete shows trash, title and
    // keycap, while paste shows title and keycap. Without titles each action needs its symbol, as
    // nothing else would name it on screen.
    if (!titled || action.isDestructive)
        label.push_back(ui::Symbol(action.symbol, 12)
                            .foregroundStyle(action.isDestructive ? TavloColor::statusProblemInk() : TavloColor::glyphSecondary()));
    if (titled)
        label.push_back(ui::Text(action.title));
    if (action.keycap)
        label.push_back(TavloKeycap{.label = *action.keycap, .style = TavloKeycap::Style::onSwatch(), .accessibilityLabel = std::nullopt});
    // Copied out so that the click closure holds a plain value. The action belongs to a vector
    // local to body, which is gone by the time of a click.
    const PanelCommand::Case command = action.command;
    return ui::Button([controller, command] { controller->perform(command); },
                      ui::HStack(ui::HStackLayout{.spacing = 4}, std::move(label)).padding(ui::EdgeInsets{.leading = 6, .trailing = 6}))
        .buttonStyle(std::make_shared<TavloCapsuleButtonStyle>(22))
        .fixedSize()
        .accessibilityLabel(action.title)
        .testTag("selection." + action.symbol);
}

} // namespace

std::vector<SelectionBar::Action> SelectionBar::actions(const PanelKeycaps& keycaps, const Locale& locale)
{
    using Case = PanelCommand::Case;
    // Looks the keycap up from the same command the button performs, so the key shown and the
    // action done cannot drift apart. Only delete passes true for isDestructive.
    const auto action = [&](std::string title, std::string symbol, Case command, bool isDestructive = false) {
        return Action{std::move(title), std::move(symbol), keycaps.command(command), command, isDestructive};
    };
    // The order here is the order of the buttons in the row.
    return {
        action(PanelUIStrings::selectionPasteAll(locale), "doc.on.clipboard", Case::paste),
        action(PanelUIStrings::selectionPastePlain(locale), "doc.plaintext", Case::pastePlain),
        action(PanelUIStrings::selectionQueue(locale), "list.number", Case::enqueue),
        action(PanelUIStrings::selectionMerge(locale), "arrow.triangle.merge", Case::merge),
        action(PanelUIStrings::selectionPinboard(locale), "rectangle.stack.badge.plus", Case::addToPinboard),
        action(PanelUIStrings::selectionPin(locale), "pin", Case::pin),
        action(PanelUIStrings::selectionDelete(locale), "trash", Case::delete_, true),
    };
}

ui::View SelectionBar::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    PanelModel& panel = *controller->app->panel;
    // Registers the selection with the context, so the count is worked out again when clips are
    // added or removed.
    context.observe(panel.selection);
    const auto count = static_cast<std::int64_t>(panel.selection.get().size());
    // Each Action owns its strings, so the list stays valid after the temporary keycaps object is
    // destroyed at the end of this statement.
    const std::vector<Action> all = actions(PanelKeycaps::observing(context, *controller->app), locale);
    // Captures by reference, which holds because both calls happen inside this body; the buttons
    // it makes keep their own shared controller.
    const auto form = [&](bool titled) {
        std::vector<ui::View> buttons;
        for (const Action& action : all)
            buttons.push_back(actionButton(controller, action, titled));
        return ui::HStack(ui::HStackLayout{.spacing = barSpacing}, std::move(buttons));
    };
    // The clear button's closure shares ownership of the model, so the model lives at least as
    // long as the button can be clicked.
    const std::shared_ptr<PanelModel> model = controller->app->panel;
    const std::string clear = PanelUIStrings::selectionClear(locale);
    // The titled form is listed first because it is the preferred one; the symbol form is the
    // fallback. The spacer has a minimum of 0, so it takes spare width and pushes the clear button
    // to the trailing end, yet claims nothing in a tight row.
    return ui::HStack(ui::HStackLayout{.spacing = barSpacing},
                      {ui::Text(PanelUIStrings::selectionCount(count, locale))
                           .modifier(tavloFont(TavloFont::controlEmphasis))
                           .foregroundStyle(TavloColor::textPrimary())
                           .fixedSize()
                           .testTag("selection.count"),
                       ui::ViewThatFits({form(true), form(false)}), ui::Spacer(0),
                       ui::Button([model] { model->clearSelection(); }, ui::Symbol("xmark", 12, ui::Font::Weight::medium))
                           .buttonStyle(std::make_shared<TavloIconButtonStyle>(24))
                           .help(clear)
                           .accessibilityLabel(clear)
                           .testTag("selection.clear")})
        .padding(ui::EdgeInsets{.leading = isShelf ? 12.0 : 14.0, .trailing = isShelf ? 12.0 : 14.0})
        .frame(ui::FixedFrame{.height = barHeight})
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()})
        .transition(ui::Point{0, 8})
        .testTag("panel.selectionBar");
}

} // namespace tavlo
