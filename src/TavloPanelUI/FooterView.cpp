/*
 * Builds the panel's footer row and its status line from the state of the controller and the panel
 * model. The static functions decide what to show: the key hints that apply, which one item takes
 * the trailing end, and how a count reads. The body observes the state they read, then lays the
 * same content out in three versions of falling detail and lets the first that fits stand. Buttons
 * go back through the controller's commands, except the one that searches further, which asks the
 * panel model directly. When there is a status, its view takes the trailing place and adds Undo
 * and Redo as the counts allow.
 */
#include "TavloPanelUI/FooterView.h"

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
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloCapsuleButtonStyle.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/PrimaryAction.h"

#include <limits>

namespace tavlo {
namespace {

constexpr std::int64_t footerManyResults = 10'000;
constexpr double footerItemSpacing = 12;
constexpr double footerCapsuleHeight = 22;

ui::View capsuleButton(std::function<void()> action, ui::View label)
{
    return ui::Button(std::move(action), std::move(label))
        .buttonStyle(std::make_shared<TavloCapsuleButtonStyle>(footerCapsuleHeight))
        .fixedSize();
}

ui::View metaText(std::string text, const TavloColorToken& color)
{
    return ui::Text(std::move(text)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(color).lineLimit(1).fixedSize();
}

// A hint without a command still draws as a button, but pressing it does nothing. The action
// copies the shared pointer, so it does not depend on the reference passed in here.
ui::View hintButton(const std::shared_ptr<PanelController>& controller, const FooterHint& hint)
{
    const std::optional<PanelCommand::Case> command = hint.command;
    return capsuleButton(
               [controller, command] {
                   if (command)
                       controller->perform(*command);
               },
               ui::HStack(ui::HStackLayout{.spacing = 4},
                          {TavloKeycap{.label = hint.keycap, .style = TavloKeycap::Style::onSwatch(), .accessibilityLabel = std::nullopt},
                           ui::Text(hint.text)})
                   .padding(ui::EdgeInsets{.leading = 6, .trailing = 6}))
        .testTag("footer.hint." + hint.keycap);
}

// What one version of the row may show. The hints and the count are dropped or kept by the row
// itself; the name and the reason are passed on to the shape control.
struct Arrangement {
    bool showsName;
    bool showsReason;
    bool showsHints;
    bool showsCount;
};

} // namespace

// Reads models without observing them, as it gets no context: the body has to observe whatever
// this depends on, or the hints go stale. The order of the calls is the order on screen.
std::vector<FooterHint> FooterView::hints(const PanelController& controller, bool isShelf, const Locale& locale)
{
    using Case = PanelCommand::Case;
    const PanelModel& panel = *controller.app->panel;
    const PanelKeycaps keycaps = PanelKeycaps::of(*controller.app);
    std::vector<FooterHint> hints;
    // A command with no keycap to show yields no hint at all, so the list can be shorter than the
    // cases below suggest.
    const auto hint = [&](std::optional<std::string> keycap, std::string text, std::optional<Case> command) {
        if (keycap)
            hints.push_back({std::move(*keycap), std::move(text), command});
    };
    if (controller.showsSuggestions()) {
        // While suggestions show, this replaces the paste, actions and move hints. It carries no
        // command, so it only tells the key.
        hint(keycaps.chord(PanelKeyPress::Key::Case::tab, {}), PanelUIStrings::footerAccept(locale), std::nullopt);
    } else {
        hint(keycaps.command(Case::pastePlain), PanelUIStrings::footerPlain(locale), Case::pastePlain);
        if (!isShelf) {
            hint(keycaps.command(Case::actions), PanelUIStrings::footerActions(locale), Case::actions);
            // Two commands share this one hint, one for each direction, so there is no single
            // command a press could perform.
            if (controller.allowsReorder())
                hint(keycaps.joined(PanelCommand::dayOrMove(false), PanelCommand::dayOrMove(true)), PanelUIStrings::footerMove(locale),
                     std::nullopt);
        }
    }
    // Chips stand for words of the query, so any chip leaves it non-empty.
    const bool hasQuery = !panel.queryText.read([](const std::string& text) { return text.empty(); });
    // Left out for the snippets scope and for an empty query. It stands outside the branch above,
    // so it can also appear beside the suggestion hint.
    if (panel.panelScope.get() != PanelScope::snippets() && hasQuery)
        hint(keycaps.command(Case::saveSmartPinboard), PanelUIStrings::footerSaveSmart(locale), Case::saveSmartPinboard);
    return hints;
}

// The controller's status hides the model's without clearing it: once the local one is gone, the
// model's shows again if it is still set.
std::optional<PanelStatus> FooterView::shownStatus(const PanelController& controller)
{
    if (std::optional<PanelStatus> own = controller.localStatus.get())
        return own;
    return controller.app->panel->status.get();
}

// The tests run in order of precedence: a status hides the recent-only notice, and that notice
// hides both the count and the search button.
FooterView::Trailing FooterView::trailing(const PanelController& controller, bool showsCount)
{
    const PanelModel& panel = *controller.app->panel;
    if (shownStatus(controller))
        return Trailing::status;
    if (panel.isLimitedToRecent.get())
        return Trailing::recentOnly;
    // Searching further is offered only for a non-empty query whose search has stopped without
    // being complete. With isComplete and isSearching both false and the query "tax", the result
    // is searchFurther even where counts are hidden; with an empty query it is count or nothing.
    if (panel.isComplete.get() || panel.isSearching.get() || panel.queryText.get().empty())
        return showsCount ? Trailing::count : Trailing::nothing;
    return Trailing::searchFurther;
}

// The limit is inclusive and comes before the choice of wording: 9,999 is still written as a
// number, while 10,000 gives the fixed text even for clips of a scope.
std::string FooterView::countText(std::int64_t count, bool countsResults, const Locale& locale)
{
    if (count >= footerManyResults)
        return PanelUIStrings::footerManyResults(locale);
    return countsResults ? PanelUIStrings::footerResults(count, locale) : PanelUIStrings::footerClips(count, locale);
}

ui::View FooterView::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    PanelModel& panel = *controller->app->panel;
    // These calls cover what the static functions and the lambdas below read, since none of them
    // observes anything itself. A new read there needs its own line here.
    context.observe(controller->localStatus);
    context.observe(controller->focusedSnippetID);
    context.observe(panel.status);
    context.observe(panel.isLimitedToRecent);
    context.observe(panel.isComplete);
    context.observe(panel.isSearching);
    context.observe(panel.queryText);
    context.observe(panel.tokens);
    context.observe(panel.results);
    context.observe(panel.snippetResults);
    context.observe(panel.panelScope);
    context.observe(panel.focused);
    context.observe(panel.selection);
    PanelKeycaps::observing(context, *controller->app);

    const std::vector<FooterHint> shownHints = hints(*controller, isShelf, locale);
    // The paste shape belongs to a clip, so the control is absent while a snippet has the focus or
    // when no focused clip has a summary.
    const bool showsShape = !controller->focusedSnippet() && panel.focusedSummary().has_value();
    // Button actions run after this body has returned, so they hold their own pointer instead of
    // reaching through this view.
    const std::shared_ptr<PanelController> owner = controller;
    const auto trailingItem = [&](bool showsCount) -> ui::View {
        switch (trailing(*controller, showsCount)) {
        case Trailing::status:
            // The dereference relies on trailing returning status only when shownStatus has a
            // value; both read the same state within this body.
            return StatusText{controller, *shownStatus(*controller)};
        case Trailing::recentOnly:
            return metaText(PanelUIStrings::footerRecentOnly(locale), TavloColor::textSecondary());
        case Trailing::count: {
            // Clips and snippets are added together: 7 clips and 2 snippets give 9. With a query
            // that reads as results, as it does in the snippets scope without one.
            const auto count = static_cast<std::int64_t>(panel.results.read([](const auto& results) { return results.size(); })
                                                         + panel.snippetResults.read([](const auto& snippets) { return snippets.size(); }));
            const bool countsResults = !panel.queryText.get().empty() || panel.panelScope.get().scopeCase() == PanelScope::Case::snippets;
            return metaText(countText(count, countsResults, locale), TavloColor::textSecondary()).testTag("footer.count");
        }
        case Trailing::searchFurther:
            return capsuleButton([owner] { owner->app->panel->loadMoreIfNeeded(); }, ui::Text(PanelUIStrings::footerSearchFurther(locale)))
                .testTag("footer.searchFurther");
        case Trailing::nothing:
            break;
        }
        // An empty view of no size, so that every arrangement has a trailing item to add.
        return ui::Spacer(0).frame(ui::FixedFrame{.width = 0, .height = 0});
    };
    // Builds one version of the row. The primary action has the highest layout priority and the
    // shape control the next, so the other items give up width before them.
    const auto arrangement = [&](Arrangement flags) {
        std::vector<ui::View> items{ui::View(PrimaryAction{controller}).layoutPriority(2)};
        if (showsShape)
            items.push_back(ui::View(ShapeControl{controller, flags.showsName, flags.showsReason}).layoutPriority(1));
        if (flags.showsHints) {
            for (const FooterHint& hint : shownHints)
                items.push_back(hintButton(controller, hint));
        }
        // Takes up the free width and so pushes the trailing item to the end, keeping at least 8
        // points before it.
        items.push_back(ui::Spacer(8));
        items.push_back(trailingItem(flags.showsCount));
        return ui::HStack(ui::HStackLayout{.spacing = footerItemSpacing}, std::move(items));
    };
    // Tried in order, widest first. The second drops the hints and the count, the third also the
    // name and the reason. A status, the recent-only notice and the search button remain in all
    // three.
    return ui::ViewThatFits(
               {arrangement({true, true, true, true}), arrangement({true, true, false, false}), arrangement({false, false, false, false})})
        .padding(ui::EdgeInsets{.leading = isShelf ? 12.0 : 14.0, .trailing = isShelf ? 12.0 : 14.0})
        .frame(ui::FixedFrame{.height = isShelf ? 28.0 : 36.0})
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()})
        .testTag("panel.footer");
}

// Chosen by the type of the status alone. A kind not named here falls to the last branch, so a
// newly added one compiles and gets the plain information symbol. The tint is kept as an address,
// so the colour tokens must outlive the glyph.
StatusText::Glyph StatusText::glyph(const PanelStatus& status)
{
    using S = PanelStatus;
    return std::visit(
        [](const auto& value) -> Glyph {
            using T = std::decay_t<decltype(value)>;
            if constexpr (
                std::is_same_v<
                    T,
                    S::Copied> || std::is_same_v<T, S::AddedToQueue> || std::is_same_v<T, S::AddedToPinboard> || std::is_same_v<T, S::SavedClips> || std::is_same_v<T, S::Exported>)
                return {"checkmark.circle.fill", &TavloColor::statusCapturingInk()};
            else if constexpr (std::is_same_v<T, S::Deleted>)
                return {"arrow.uturn.backward", &TavloColor::glyphSecondary()};
            else if constexpr (std::is_same_v<T, S::Failed> || std::is_same_v<T, S::CopiedInsteadPermissionLost>)
                return {"info.circle.fill", &TavloColor::statusProblemInk()};
            else
                return {"info.circle", &TavloColor::glyphSecondary()};
        },
        status.status);
}

ui::View StatusText::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    PanelModel& panel = *controller->app->panel;
    context.observe(panel.undoCount);
    context.observe(panel.redoCount);
    const PanelKeycaps keycaps = PanelKeycaps::observing(context, *controller->app);
    // Stays empty when the app has no organization model; the status text is then made without any
    // pinboards to look up.
    std::vector<Pinboard> pinboards;
    if (controller->app->organization) {
        context.observe(controller->app->organization->pinboards);
        pinboards = controller->app->organization->pinboards.get();
    }
    const Glyph shown = glyph(status);
    std::vector<ui::View> items{ui::Symbol(shown.symbol, 12).foregroundStyle(*shown.tint),
                                // Whole, as the count it stands in for: the row's other items
                                // give way first.
                                ui::Text(statusText(status, pinboards, locale))
                                    .modifier(tavloFont(TavloFont::meta))
                                    .foregroundStyle(TavloColor::textPrimary())
                                    .lineLimit(1)
                                    .fixedSize()};
    const std::shared_ptr<PanelController> owner = controller;
    // Undo needs both a deletion as the status and something left to undo, so after a copy it is
    // absent even with an undoCount of 3.
    if (std::holds_alternative<PanelStatus::Deleted>(status.status) && panel.undoCount.get() >= 1)
        items.push_back(capsuleButton([owner] { owner->perform(PanelCommand::Case::undo); },
                                      ui::Text(PanelKeycaps::suffixed(PanelUIStrings::statusTextUndo(locale),
                                                                      keycaps.command(PanelCommand::Case::undo))))
                            .testTag("footer.undo"));
    // Unlike Undo, this does not depend on the kind of status: any status shows Redo while
    // redoCount is at least 1.
    if (panel.redoCount.get() >= 1)
        items.push_back(
            capsuleButton([owner] { owner->perform(PanelCommand::Case::redo); },
                          ui::Text(PanelKeycaps::suffixed(PanelUIStrings::detailRedo(locale), keycaps.command(PanelCommand::Case::redo))))
                .testTag("footer.redo"));
    return ui::HStack(ui::HStackLayout{.spacing = 6}, std::move(items))
        .accessibilityElement(ui::AccessibilityChildBehavior::combine)
        .transition()
        .testTag("footer.status");
}

} // namespace tavlo
