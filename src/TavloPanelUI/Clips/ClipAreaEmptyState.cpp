/*
 * One function tests the panel's state and names the empty state to show, and `body` builds the
 * view for that name, so the caller placing the view and the view itself share one decision. The
 * decision reads its values without subscribing; `body` does the subscribing on its behalf. The
 * helpers above them build the larger states and their buttons, whose handlers keep the controller
 * alive and act through it when pressed.
 */
#include "TavloPanelUI/Clips/ClipAreaEmptyState.h"

#include "Platform/Text/Trimming.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Group.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDashedBorderModifier.h"
#include "TavloDesign/TavloEmptyState.h"
#include "TavloDesign/TavloEmptyStateHint.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelEmptyStateAndChipStrings.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Controller/PanelShellActions.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {
namespace {

using EmptyKind = ClipAreaEmptyState::Kind::Case;
namespace Strings = PanelUIStrings;

// The snippet prefix is typed, not pressed: no key map names it.
constexpr std::string_view snippetsKeycap = ";";
constexpr std::string_view libraryDamagedSymbol = "externaldrive.badge.exclamationmark";
constexpr double dropZoneMaxWidth = 640;
constexpr double shelfDropZoneRadius = 16;
constexpr double paletteDropZoneRadius = 10;

// Returns a copy of the pinboard, so the result does not depend on the list once the read has
// ended. It is none without an organization model or when the identifier is not listed.
std::optional<Pinboard> listedPinboard(const AppModel& app, const PinboardID& id)
{
    if (!app.organization)
        return std::nullopt;
    return app.organization->pinboards.read([&](const std::vector<Pinboard>& pinboards) -> std::optional<Pinboard> {
        const auto found = std::ranges::find(pinboards, id, &Pinboard::id);
        return found == pinboards.end() ? std::nullopt : std::optional<Pinboard>(*found);
    });
}

// A button's title with the key of the same command after two spaces, as the key map reads it.
std::string withKey(std::string title, const PanelKeycaps& keycaps, PanelCommand command)
{
    // A command without a key leaves the title as it is, with no trailing spaces.
    if (const std::optional<std::string> keycap = keycaps.command(command))
        title.append("  ").append(*keycap);
    return title;
}

ui::View searchState(const std::shared_ptr<PanelController>& controller, const PanelKeycaps& keycaps, bool isCompact, const Locale& locale)
{
    PanelModel& panel = *controller->app->panel;
    const QueryChip::Chips query = controller->queryChips();
    const PanelScope scope = panel.panelScope.get();
    const std::optional<Pinboard> board = panel.currentPinboard(scope);
    const std::string scopeName = scopeTitle(scope, board ? &*board : nullptr, locale);
    // Typed text made up of spaces or tabs counts as none here, so the title then speaks of
    // filters instead of quoting blanks.
    const std::string freeText(trimmed(query.typedText, isSpaceOrTab));
    std::string title =
        freeText.empty() ? Strings::emptySearchFilters(scopeName, locale) : Strings::emptySearchIn(freeText, scopeName, locale);
    std::vector<ui::View> buttons;
    const bool hasChips = !query.chips.empty();
    if (hasChips) {
        // The index is taken when the button is built, so a press removes the chip named in its
        // title. The check above keeps `back()` off an empty list.
        const std::int64_t lastToken = query.chips.back().tokenIndex;
        buttons.push_back(ui::Button(
            withKey(Strings::emptyRemoveFilter(query.chips.back().displayText(), locale), keycaps, PanelCommand::Case::removeLastChip),
            [controller, lastToken] { controller->app->panel->removeToken(lastToken); }));
    }
    // Widening is offered only where something narrows the search. In the history scope without
    // chips no button is made at all; in Pinned without chips this is the only one; with chips all
    // three appear.
    if (hasChips || scope != PanelScope::history()) {
        buttons.push_back(ui::Button(withKey(Strings::emptySearchAll(locale), keycaps, PanelCommand::Case::searchEverywhere),
                                     [controller] { controller->app->panel->searchEverywhere(); }));
    }
    if (hasChips) {
        // Clearing drops the chips by writing back the typed text alone, as it was when the button
        // was built, to both the controller and the panel model.
        buttons.push_back(ui::Button(Strings::emptyClearFilters(locale), [controller, typed = query.typedText] {
            controller->updateQuery(typed);
            controller->app->panel->setQueryText(typed);
        }));
    }
    return TavloEmptyState{.symbol = std::string(TavloSymbol::search),
                           .title = std::move(title),
                           .message = std::nullopt,
                           .isCompact = isCompact,
                           .actions = buttons.empty() ? ui::View() : ui::Group(std::move(buttons)),
                           .hints = ui::View()};
}

// Before the user has agreed to capturing, nothing lands here: the state says so and leads back to
// setting up rather than promising that copies will appear.
ui::View notCapturingState(const std::shared_ptr<PanelController>& controller, bool isCompact, const Locale& locale)
{
    return TavloEmptyState{.symbol = std::string(TavloSymbol::history),
                           .title = Strings::emptyNotCapturingTitle(locale),
                           .message = Strings::emptyNotCapturingBody(locale),
                           .isCompact = isCompact,
                           .actions = ui::Button(Strings::emptyFinishSetup(locale),
                                                 [controller] {
                                                     // The action is looked up at the press, not when the
                                                     // view is built, so one set in the meantime is used;
                                                     // if none is set, the press does nothing.
                                                     if (const auto& finish = controller->shellActions.get().repairPermissions)
                                                         finish();
                                                 }),
                           .hints = ui::View()};
}

// The first hint names the panel's own shortcut as the user has set it; a hint whose key is unset
// is left out.
ui::View firstHistoryState(const AppModel& app, const PanelKeycaps& keycaps, bool isCompact, const Locale& locale)
{
    std::vector<ui::View> shown;
    // Kept in a local because the iterator found below points into this map.
    const HotkeyBindings global = app.preferences->globalHotkeys.get();
    // A compositor's binding runs the shortcut once per press, so holding it to peek works only on X11.
    const bool throughCompositor = app.permissions && app.permissions->desktopBackend().isWaylandSession();
    if (const auto open = global.find(HotkeyAction(HotkeyAction::Case::togglePanel)); open != global.end())
        shown.push_back(TavloEmptyStateHint{app.keyName(open->second),
                                            throughCompositor ? Strings::emptyHintOpenOnly(locale) : Strings::emptyHintOpen(locale)});
    if (const std::optional<std::string> actions = keycaps.command(PanelCommand::Case::actions))
        shown.push_back(TavloEmptyStateHint{*actions, Strings::emptyHintActions(locale)});
    // Added without a condition, so the group holds at least this hint even when both other keys
    // are unset.
    shown.push_back(TavloEmptyStateHint{std::string(snippetsKeycap), Strings::emptyHintSnippets(locale)});
    const ui::View hints = ui::Group(std::move(shown));
    return TavloEmptyState{.symbol = std::string(TavloSymbol::history),
                           .title = Strings::emptyFirstTitle(locale),
                           .message = Strings::emptyFirstBody(locale),
                           .isCompact = isCompact,
                           .actions = ui::View(),
                           .hints = hints};
}

ui::View dropZone(bool isShelf, const Locale& locale)
{
    // The order of the modifiers matters: the padding of 24 comes before the border and separates
    // the text from the dashes, while the padding of 12 comes after it and lies outside them.
    return ui::Text(Strings::emptyPinboard(locale))
        .modifier(tavloFont(TavloFont::body))
        .foregroundStyle(TavloColor::textSecondary())
        .multilineTextAlignment(ui::TextAlignment::center)
        .padding(24)
        .frame(ui::FrameLimits{.maxWidth = dropZoneMaxWidth})
        .modifier(tavloDashedBorder(isShelf ? shelfDropZoneRadius : paletteDropZoneRadius))
        .padding(12);
}

} // namespace

// The first matching test wins, so reordering them changes what is shown. A new condition on
// further state also needs an `observe` in `body`, or the view will not follow that state's
// changes.
std::optional<ClipAreaEmptyState::Kind> ClipAreaEmptyState::kind(const PanelController& controller)
{
    const AppModel& app = *controller.app;
    const PanelModel& panel = *app.panel;
    const bool noResults = panel.results.read([](const auto& results) { return results.empty(); });
    const std::optional<UserFacingIssue> issue = panel.issue.get();
    // Damage is reported only over an empty list. If clips are still listed, the next test returns
    // none and they stay visible; other issues have no influence here.
    if (issue && issue->code == UserFacingIssue::Code::databaseDamaged && noResults)
        return Kind{EmptyKind::database};
    if (!noResults || !panel.snippetResults.read([](const auto& snippets) { return snippets.empty(); }))
        return std::nullopt;
    const bool hasQuery = !panel.queryText.read([](const std::string& text) { return text.empty(); });
    // The code holds back the empty state only while nothing is typed: with a code present and
    // "abc" in the query, the tests below still run.
    if (panel.oneTimeCode.get() && !hasQuery)
        return std::nullopt;
    // Empty results are not final while a search runs, so no state claims yet that nothing was
    // found.
    if (panel.isSearching.get())
        return std::nullopt;
    // Tested before the scope, so a fruitless query inside a pinboard gives the search message and
    // not the drop zone.
    if (hasQuery)
        return Kind{EmptyKind::search};
    const PanelScope scope = panel.panelScope.get();
    switch (scope.scopeCase()) {
    case PanelScope::Case::history:
        return Kind{EmptyKind::firstHistory};
    case PanelScope::Case::pinned:
        return Kind{EmptyKind::pinned};
    case PanelScope::Case::snippets:
        return Kind{EmptyKind::snippets};
    case PanelScope::Case::pinboard:
        break;
    }
    // Only the pinboard case leaves the switch without returning, which is why the scope's
    // identifier is dereferenced here and not earlier.
    const std::optional<Pinboard> board = listedPinboard(app, *scope.pinboardID());
    if (board && board->rule)
        return Kind{EmptyKind::smartPinboard, board->id};
    // Covers a board without a rule and also one that is not in the list.
    return Kind{EmptyKind::pinboard};
}

ui::View ClipAreaEmptyState::body(ui::Context& context) const
{
    AppModel& app = *controller->app;
    PanelModel& panel = *app.panel;
    // All subscriptions are made before the early return below, so a view that draws nothing now
    // is still rebuilt when one of these values changes.
    context.observe(panel.issue);
    context.observe(panel.results);
    context.observe(panel.snippetResults);
    context.observe(panel.oneTimeCode);
    context.observe(panel.isSearching);
    context.observe(panel.queryText);
    context.observe(panel.panelScope);
    // `kind` does not read the layout, but the drop zone's corner radius differs between shelf and
    // palette.
    context.observe(panel.layoutInEffect);
    if (app.organization)
        context.observe(app.organization->pinboards);
    context.observe(app.preferences->globalHotkeys);
    const PanelKeycaps keycaps = PanelKeycaps::observing(context, app);
    if (app.capture)
        context.observe(app.capture->isStarted);
    const Locale& locale = context.environment(ui::env::locale);
    const std::optional<Kind> shown = kind(*controller);
    if (!shown)
        return ui::View();
    switch (shown->kindCase) {
    case EmptyKind::firstHistory:
        // Without a capture model the welcome is shown; the setup notice needs a model that
        // reports capturing as not started.
        if (app.capture && !app.capture->isStarted.get())
            return notCapturingState(controller, isCompact, locale);
        return firstHistoryState(app, keycaps, isCompact, locale);
    case EmptyKind::search:
        return searchState(controller, keycaps, isCompact, locale);
    case EmptyKind::pinboard:
        return dropZone(controller->isShelf(), locale);
    case EmptyKind::pinned:
        return TavloEmptyState{.symbol = std::string(TavloSymbol::pin),
                               .title = Strings::scopePinned(locale),
                               .message = Strings::emptyPinned(locale),
                               .isCompact = isCompact,
                               .actions = ui::View(),
                               .hints = ui::View()};
    case EmptyKind::snippets:
        return TavloEmptyState{.symbol = std::string(TavloSymbol::snippets),
                               .title = Strings::emptySnippetsTitle(locale),
                               .message = Strings::emptySnippets(locale),
                               .isCompact = isCompact,
                               .actions = ui::Button(withKey(Strings::emptyNewSnippet(locale), keycaps, PanelCommand::Case::newSnippet),
                                                     [controller = controller] { controller->perform(PanelCommand::Case::newSnippet); }),
                               .hints = ui::View()};
    case EmptyKind::database:
        return TavloEmptyState{.symbol = std::string(libraryDamagedSymbol),
                               .title = Strings::emptyDatabase(locale),
                               .message = Strings::emptyDatabaseBody(locale),
                               .isCompact = isCompact,
                               .actions = ui::View(),
                               .hints = ui::View()};
    case EmptyKind::smartPinboard:
        // `kind` fills in the pinboard whenever it returns this case, and the dereference below
        // relies on that. The handler takes a copy of the identifier because `shown` ends with
        // this call.
        return TavloEmptyState{.symbol = std::string(TavloSymbol::smartPinboard),
                               .title = Strings::emptySmart(locale),
                               .message = std::nullopt,
                               .isCompact = isCompact,
                               .actions = ui::Button(Strings::emptyEditRules(locale),
                                                     [controller = controller, board = *shown->pinboard] {
                                                         controller->handleOrganizationRequest(
                                                             OrganizationRequest{OrganizationRequest::EditRules{board}});
                                                     }),
                               .hints = ui::View()};
    }
    // Each enumerator returns from the switch, so this serves only a value outside the
    // enumeration.
    return ui::View();
}

} // namespace tavlo
