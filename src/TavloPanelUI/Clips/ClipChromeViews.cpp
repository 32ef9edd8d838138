// The pieces a shelf card and a palette row draw alike. Each cell places them in its own layout.
#include "TavloPanelUI/Clips/ClipChrome.h"

#include "Platform/Text/ListText.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/ViewID.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloPinboardDot.h"
#include "TavloDomain/Pinboard.h"
#include "TavloPanelUI/Clips/ClipAccessibilityActions.h"
#include "TavloPanelUI/Clips/ClipContextMenu.h"
#include "TavloPanelUI/Controller/PanelCommand.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/ClipDragSource.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloSupport/TimeSource.h"

namespace tavlo {
namespace {

// Glyph size and button diameter for the hover buttons. The optional `side` changes only the frame
// around a button, so the glyph stays 10 inside a 20 button in every cell.
constexpr double hoverButtonGlyph = 10;
constexpr double hoverButtonDiameter = 20;
// Caps the dots only; the help text still names boards past the third.
constexpr std::size_t boardDotsShown = 3;

} // namespace

// Gives a keycap only when the hints are showing and the clip has a position. The text joins the
// state's hint symbol and that position, so a symbol of "Alt" and position 3 give "Alt+3".
std::optional<ui::View> ClipChrome::numberKeycap() const
{
    if (!state.hintsVisible || !state.position)
        return std::nullopt;
    return ui::View(TavloKeycap{.label = state.hintSymbol + "+" + std::to_string(*state.position),
                                .style = TavloKeycap::Style::onSwatch(),
                                .accessibilityLabel = std::nullopt});
}

std::vector<ui::View> ClipChrome::hoverButtons(const Locale& locale, std::string_view tagPrefix, std::optional<double> side) const
{
    // One row of the button table. `help` serves as both the tooltip and the accessibility label,
    // and `symbol` as both the glyph and the end of the test tag.
    struct HoverButton {
        const char* symbol;
        std::string help;
        PanelCommand::Case command;
    };
    // The first symbol follows the pinned state, so its test tag does too: with the prefix "row."
    // it is "row.pin" for an unpinned clip and "row.pin.fill" for a pinned one. The help text is
    // the same in both states.
    const HoverButton buttons[] = {
        {clip.isPinned ? "pin.fill" : "pin", PanelUIStrings::areaPin(locale), PanelCommand::Case::pin},
        {"eye", PanelUIStrings::areaPreview(locale), PanelCommand::Case::preview},
        {"ellipsis", PanelUIStrings::areaActions(locale), PanelCommand::Case::actions},
    };
    std::vector<ui::View> views;
    for (const HoverButton& button : buttons) {
        // The handler holds the controller and copies of the id and command, not this chrome,
        // which may be gone by the time the button is pressed.
        ui::View view = ui::Button(
                            [owner = controller, id = clip.id, command = button.command] {
                                // The command acts on this clip alone, not on an earlier selection.
                                owner->app->panel->focusClip(id);
                                // The command carries no clip id, so the focus has to move before
                                // it runs.
                                owner->perform(command);
                            },
                            ui::Symbol(button.symbol, hoverButtonGlyph, ui::Font::Weight::semibold))
                            .buttonStyle(std::make_shared<TavloIconButtonStyle>(hoverButtonDiameter));
        // The frame goes on before help, label and tag, so those apply to the framed square and
        // not just the button inside it.
        if (side)
            view = view.frame(ui::FixedFrame{*side, *side});
        views.push_back(view.help(button.help).accessibilityLabel(button.help).testTag(std::string(tagPrefix) + button.symbol));
    }
    return views;
}

ui::View ClipChrome::boardDots(const Locale& locale, double diameter, std::optional<ui::View> beyond) const
{
    std::vector<ui::View> dots;
    std::vector<std::string> names;
    // One pass fills both lists, and the dot count itself enforces the limit: five boards give
    // three dots and five names.
    for (const Pinboard& board : state.boards) {
        if (dots.size() < boardDotsShown)
            dots.push_back(TavloPinboardDot{.color = PinboardMark::paletteIndex(board), .name = board.name, .diameter = diameter});
        names.push_back(board.name);
    }
    // Added whenever the caller passes it, even with fewer than three boards, so the caller
    // decides when an overflow mark is due.
    if (beyond)
        dots.push_back(std::move(*beyond));
    return ui::HStack(ui::HStackLayout{.spacing = 3}, std::move(dots))
        .help(listText(names, ListKind::conjunction, ListWidth::standard, locale));
}

// Wraps a finished cell layout. The tap and drag handlers share `chrome`, while the other handlers
// capture only the values they use.
ui::View ClipChrome::withCellBehaviour(const std::shared_ptr<const ClipChrome>& chrome, ui::View cell, ui::State<bool> hovered,
                                       const Locale& locale, std::string testTag)
{
    // These references are for this call only. The lambdas below capture them by value, which
    // copies the pointer and the summary, so no handler keeps a reference into the chrome.
    const std::shared_ptr<PanelController>& owner = chrome->controller;
    const ClipSummary& clip = chrome->clip;
    const ClipCellState& state = chrome->state;
    // The hint promises a paste only when a destination is known by name; otherwise it describes a
    // copy.
    std::string hint =
        state.destinationName ? PanelUIStrings::a11yHintPaste(*state.destinationName, locale) : PanelUIStrings::a11yHintCopy(locale);
    // Stays empty for a clip without a position, which then gets no spoken number.
    std::vector<std::string> inputLabels;
    if (state.position)
        inputLabels.push_back(PanelUIStrings::clipVoiceControlName(*state.position, locale));
    // The label is worked out here with the current time, so what it says about time is as old as
    // the last build of the cell. The detail task is keyed by the clip's id, which ties the load
    // to the clip and not to the cell showing it.
    return cell.onHover([hovered](bool inside) { hovered.set(inside); })
        .onTap([chrome](int count, ui::EventModifiers modifiers) { chrome->handleClick(count, modifiers); })
        .modifier(ClipDragSource{chrome})
        .contextMenu([owner, clip, locale] {
            return ClipContextMenu{owner, clip, locale}.items();
        })
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(chrome->accessibilityLabel(locale, owner->platform().time->now()))
        .accessibilityHint(std::move(hint))
        .accessibilityAddTraits(state.isFocused ? ui::AccessibilityTraits::listItem | ui::AccessibilityTraits::selected
                                                : ui::AccessibilityTraits(ui::AccessibilityTraits::listItem))
        .accessibilityInputLabels(std::move(inputLabels))
        .modifier(ClipAccessibilityActions{owner, clip})
        .task(ui::ViewID(clip.id.uuid().uuidString()), [owner, id = clip.id] { return owner->loadDetail(id); })
        .testTag(std::move(testTag));
}

} // namespace tavlo
