/*
 * Shows the completions for the word being typed and lets the user accept one by pointer or
 * keyboard. The strip and `suggestionStripKey` each ask the controller for the suggestions and
 * share its `suggestionHighlight`, an index into that list, so both must see the same order.
 * Either way, the chosen completion ends in the controller's `acceptSuggestion`.
 * `PaletteSuggestions` places the same strip below the palette's query row and shows nothing while
 * the controller offers no suggestions.
 */
#include "TavloPanelUI/Query/SuggestionStrip.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Errand.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloRaisedSurfaceModifier.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeyPressMatching.h"
#include "TavloPanelUI/Query/QuerySuggestion.h"
#include "TavloPreviews/ClipSymbol.h"

#include <algorithm>

namespace tavlo {
namespace {

// How far in from the palette's leading edge the strip hangs.
constexpr double paletteStripInset = 32;

// Whatever the completions are built from.
void observeSuggestionInputs(ui::Context& context, PanelController& controller)
{
    // The controller computes the suggestions without a context, so nothing it reads is registered
    // by itself. A new input to the completions has to be observed here too, or the strip would
    // keep showing old ones.
    PanelModel& panel = *controller.app->panel;
    context.observe(panel.queryText);
    context.observe(panel.tokens);
    context.observe(panel.overlay);
    context.observe(panel.lift);
    context.observe(panel.results);
    context.observe(panel.filterCounts);
    context.observe(controller.app->organization->pinboards);
    context.observe(controller.suggestionHighlight);
}

} // namespace

ui::View SuggestionStrip::body(ui::Context& context) const
{
    observeSuggestionInputs(context, *controller);
    const std::vector<QuerySuggestion> suggestions = controller->querySuggestions(context.environment(ui::env::locale));
    const std::int64_t highlight = controller->suggestionHighlight.get();
    std::vector<ui::View> chips;
    chips.reserve(suggestions.size());
    for (std::size_t index = 0; index < suggestions.size(); ++index) {
        const QuerySuggestion& suggestion = suggestions[index];
        const ui::View badge = suggestion.kind
            ? ui::View(TavloTypeBadge{.kind = ClipSymbol::kindOfContent(*suggestion.kind), .size = TavloTypeBadge::Size::mini})
            : ui::View();
        // Each chip is identified by its completion, not its position, so a suggestion that moves
        // in the list keeps its identity. The errand carries the text itself, so accepting it does
        // not depend on the list still being the same.
        chips.push_back(ui::View(TavloChip{.label = suggestion.label,
                                           .variant = TavloChip::Variant::suggestion(),
                                           .isSelected = highlight == static_cast<std::int64_t>(index),
                                           .action = ui::Errand(AcceptSuggestion{suggestion.completion}),
                                           .leading = badge})
                            .fixedSize()
                            .id(suggestion.completion));
    }
    const std::weak_ptr<PanelController> weak = controller;
    return ui::HStack(ui::HStackLayout{.spacing = 6}, std::move(chips))
        .padding(ui::EdgeInsets{.leading = 8, .trailing = 8})
        .frame(ui::FixedFrame{.height = height})
        .modifier(tavloRaisedSurface(8))
        .modifier(ui::onErrand<AcceptSuggestion>([weak](const AcceptSuggestion& accept) {
            if (const std::shared_ptr<PanelController> alive = weak.lock())
                alive->acceptSuggestion(accept.completion);
        }))
        .testTag("suggestions");
}

// Returns true only for a press the strip has used; other keys, and every key while no suggestions
// show, are left to the caller.
bool suggestionStripKey(PanelController& controller, const PanelKeyPress& press)
{
    using KeyCase = PanelKeyPress::Key::Case;
    if (!controller.showsSuggestions())
        return false;
    const std::vector<QuerySuggestion> suggestions = controller.querySuggestions(controller.locale());
    const auto last = static_cast<std::int64_t>(suggestions.size()) - 1;
    Observable<std::int64_t>& highlight = controller.suggestionHighlight;
    if (is(press, KeyCase::returnKey) || is(press, KeyCase::tab)) {
        // The highlight may be left over from a longer list, so it is held to the last entry: with
        // a highlight of 5 and three suggestions, the one at index 2 is accepted.
        controller.acceptSuggestion(suggestions[static_cast<std::size_t>(std::min(highlight.get(), last))].completion);
        return true;
    }
    if (is(press, KeyCase::up)) {
        // Stops at the first suggestion instead of wrapping round. The press still counts as used
        // there, so it does not move the caret; down does the same at the last one.
        highlight.set(std::max<std::int64_t>(highlight.get() - 1, 0));
        return true;
    }
    if (is(press, KeyCase::down)) {
        highlight.set(std::min(highlight.get() + 1, last));
        return true;
    }
    return false;
}

ui::View PaletteSuggestions::body(ui::Context& context) const
{
    // Must come before the early return: with nothing observed, an empty result would not be
    // evaluated again when suggestions appear.
    observeSuggestionInputs(context, *controller);
    if (!controller->showsSuggestions())
        return ui::View();
    // The offset moves the strip down by its own height, and the unlimited frame with leading
    // alignment holds it at the leading edge, where the padding then sets it in.
    return ui::View(SuggestionStrip{controller})
        .fixedSize()
        .offset(0, SuggestionStrip::height)
        .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .alignment = ui::Alignment::leading})
        .padding(ui::EdgeInsets{.leading = paletteStripInset});
}

} // namespace tavlo
