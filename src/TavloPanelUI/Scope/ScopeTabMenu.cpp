/*
 * Turns a tab's item into a list of menu entries whose closures do the work when chosen. `items`
 * picks the entries by kind, and small builders make the colour, icon and sort submenus. Entries
 * that need the controller go through `with`, which holds it weakly; `spawning` adds a detached
 * task on top, and `forgetting` and `forgettingToday` build on that. Entries that open an editor
 * or a sheet mostly write straight to the shared `OrganizationUIState`.
 */
#include "TavloPanelUI/Scope/ScopeTabMenu.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/Calendar.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PinboardActions.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloDesign/DesignStrings.h"
#include "TavloDesign/PinboardSymbols.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
#include "TavloPanelUI/PinnedSortMenu.h"

#include <algorithm>
#include <ranges>

namespace tavlo {
namespace {

using Action = std::function<void()>;

ui::MenuItem entry(std::string title, Action action)
{
    return ui::MenuItem{.title = std::move(title), .action = std::move(action)};
}

ui::MenuItem destructive(std::string title, Action action)
{
    ui::MenuItem item = entry(std::move(title), std::move(action));
    item.isDestructive = true;
    return item;
}

// Runs `body` with the controller while it lives.
Action with(const std::shared_ptr<PanelController>& controller, std::function<void(PanelController&)> body)
{
    // Held weakly so that a menu left open does not keep the controller alive. Once the controller
    // is gone the entry does nothing; otherwise `alive` keeps it in place until `body` returns.
    return [weak = std::weak_ptr<PanelController>(controller), body = std::move(body)] {
        if (const std::shared_ptr<PanelController> alive = weak.lock())
            body(*alive);
    };
}

std::vector<ClipID> idsOf(const std::vector<ClipSummary>& clips)
{
    const auto ids = clips | std::views::transform(&ClipSummary::id);
    // The transform view is lazy and refers to `clips`, so the ids are copied out into a vector,
    // in the same order.
    return {ids.begin(), ids.end()};
}

// The menu has no use for the paste's result.
Task<void> pastePinboardMerged(std::shared_ptr<AppModel> app, PinboardID board)
{
    co_await app->pasteAllMerged(board);
}

// Selects the clips that `firstPage` returns, so the selection covers that page and not
// necessarily the whole scope. The coroutine owns its model pointer and scope, since it may resume
// after the menu's closure has returned.
Task<void> selectAll(std::shared_ptr<AppModel> app, SearchScope scope)
{
    const std::vector<ClipSummary> clips = co_await PinboardActions::firstPage(app->organization, std::move(scope));
    const std::vector<ClipID> ids = idsOf(clips);
    // Replaces the current selection rather than adding to it; an empty page therefore clears it.
    app->panel->setSelection(std::unordered_set<ClipID>(ids.begin(), ids.end()));
}

// Writes the whole pinboard, not one field. The colour and icon entries both rely on this, each
// passing a copy that differs from the menu's board in a single member.
Task<void> saveCopy(std::shared_ptr<AppModel> app, Pinboard copy)
{
    co_await app->organization->savePinboard(std::move(copy));
}

Task<void> setSort(std::shared_ptr<AppModel> app, PinboardSort sort, PinboardID board)
{
    co_await app->organization->setSort(sort, board);
}

Task<void> duplicate(std::shared_ptr<AppModel> app, PinboardID board, std::string name)
{
    co_await app->organization->duplicatePinboard(board, std::move(name));
}

// Converts first, then opens the rule editor on the result. The conversion returns only an id, so
// the new pinboard is looked up in the list to get its rule.
Task<void> convert(std::shared_ptr<AppModel> app, std::shared_ptr<OrganizationUIState> state, PinboardID board, std::string name)
{
    const std::optional<PinboardID> made = co_await app->organization->convertToSmartPinboard(board, std::move(name));
    if (!made)
        co_return;
    // Read after the await, so the search sees the list as it stands once the conversion has
    // finished, not as it was when the menu was built.
    const std::vector<Pinboard> listed = app->organization->pinboards.get();
    const auto found = std::ranges::find(listed, *made, &Pinboard::id);
    // A pinboard no longer in the list simply opens no sheet.
    if (found != listed.end())
        state->sheet.set(OrganizationUIState::SmartRuleRequest{found->id, found->rule, false});
}

Task<void> forget(std::shared_ptr<AppModel> app, Duration duration)
{
    co_await app->capture->forget(duration);
}

// `start` runs at once, while `with` holds the controller, and only the task it returns goes on
// afterwards. A coroutine started here must take what it needs by value, as the ones above do with
// `app`, because the controller reference is good only for the duration of the call.
Action spawning(const std::shared_ptr<PanelController>& controller, std::function<Task<void>(PanelController&)> start)
{
    return with(controller, [start = std::move(start)](PanelController& alive) { spawnDetached(alive.platform().main, start(alive)); });
}

Action forgetting(const std::shared_ptr<PanelController>& controller, std::int64_t seconds)
{
    return spawning(controller, [seconds](PanelController& alive) { return forget(alive.app, Duration::seconds(seconds)); });
}

// The time is read when the entry is chosen, not when the menu is built, so a menu left open for
// ten minutes still reaches back to the start of the day.
Action forgettingToday(const std::shared_ptr<PanelController>& controller)
{
    return spawning(controller, [](PanelController& alive) {
        const std::int64_t now = alive.platform().time->now().milliseconds;
        const Calendar calendar(currentTimeZoneIdentifier(), Locale::current().identifier());
        // If the calendar cannot give a start of day, `now` stands in for it; the elapsed time is
        // then 0 and the span becomes the one-second minimum.
        const std::int64_t start = calendar.startOfDay(now).value_or(now);
        return forget(alive.app, Duration::seconds(ScopeTabMenu::secondsSinceStartOfDay(now, start)));
    });
}

// Switches the panel to the scope before the selection is loaded, so the selected clips belong to
// the scope on show. The search scope is dereferenced unchecked: use this only for scopes that
// have one, as `items` does for pinned and pinboard tabs.
Action selectingAll(const std::shared_ptr<PanelController>& controller, PanelScope scope)
{
    return with(controller, [scope](PanelController& alive) {
        alive.app->panel->setPanelScope(scope);
        spawnDetached(alive.platform().main, selectAll(alive.app, *scope.searchScope()));
    });
}

ui::MenuItem colorMenu(const std::shared_ptr<PanelController>& controller, const Pinboard& board, const Locale& locale)
{
    ui::MenuItem menu{.title = OrganizationStrings::menuColor(locale)};
    // The tick follows the colour `PinboardMark` works out for the board instead of comparing the
    // stored token, so it agrees with the mark.
    const TavloPinboardColor shown = PinboardMark::paletteIndex(board);
    for (const std::string_view raw : RawValues<TavloPinboardColor>::texts) {
        // The raw texts come from the enum's own table, which is why the parsed value is used
        // without a check.
        const TavloPinboardColor color = *fromRawValue<TavloPinboardColor>(raw);
        // Each entry needs its own copy, since its closure saves that pinboard later, after the
        // loop has moved on.
        Pinboard copy = board;
        copy.colorToken = std::string(raw);
        ui::MenuItem item = entry(DesignStrings::pinboardColorName(color, locale),
                                  spawning(controller, [copy](PanelController& alive) { return saveCopy(alive.app, copy); }));
        item.isChecked = color == shown;
        menu.submenu.push_back(std::move(item));
    }
    return menu;
}

ui::MenuItem iconMenu(const std::shared_ptr<PanelController>& controller, const Pinboard& board, const Locale& locale)
{
    ui::MenuItem menu{.title = OrganizationStrings::menuIcon(locale)};
    // Clearing the optional name, rather than storing some symbol, is how a pinboard goes back to
    // having no icon.
    Pinboard plain = board;
    plain.symbolName.reset();
    menu.submenu.push_back(entry(OrganizationStrings::menuNoIcon(locale),
                                 spawning(controller, [plain](PanelController& alive) { return saveCopy(alive.app, plain); })));
    menu.submenu.push_back(ui::MenuItem::separator());
    for (const std::string& symbol : ScopeTabMenu::iconSymbols()) {
        Pinboard copy = board;
        copy.symbolName = symbol;
        // The title stays empty because the symbol is what tells these entries apart.
        ui::MenuItem item = entry("", spawning(controller, [copy](PanelController& alive) { return saveCopy(alive.app, copy); }));
        item.symbol = symbol;
        menu.submenu.push_back(std::move(item));
    }
    return menu;
}

ui::MenuItem sortMenu(const std::shared_ptr<PanelController>& controller, const Pinboard& board, const Locale& locale)
{
    ui::MenuItem menu{.title = OrganizationStrings::menuSortBy(locale)};
    for (const std::string_view raw : RawValues<PinboardSort>::texts) {
        const PinboardSort sort = *fromRawValue<PinboardSort>(raw);
        // Sends only the sort and the id, unlike the colour and icon entries, so the pinboard's
        // other fields are not written back from the menu's copy.
        ui::MenuItem item =
            entry(OrganizationStrings::sortName(sort, locale),
                  spawning(controller, [sort, id = board.id](PanelController& alive) { return setSort(alive.app, sort, id); }));
        item.isChecked = board.sort == sort;
        menu.submenu.push_back(std::move(item));
    }
    return menu;
}

} // namespace

const std::vector<std::string>& ScopeTabMenu::iconSymbols()
{
    return pinboardIconSymbols();
}

std::int64_t ScopeTabMenu::secondsSinceStartOfDay(std::int64_t nowMilliseconds, std::int64_t startOfDayMilliseconds)
{
    // A clock reading before the start of the day would give a negative span; it counts as 0.
    const std::int64_t elapsed = std::max<std::int64_t>(0, nowMilliseconds - startOfDayMilliseconds);
    // Adding 999 before the whole-number division rounds up: 1 ms gives 1000 / 1000 = 1 s, and
    // 1001 ms gives 2000 / 1000 = 2 s. An elapsed 0 gives 999 / 1000 = 0, which the outer limit
    // raises to 1.
    return std::max<std::int64_t>(1, (elapsed + 999) / 1000);
}

// Builds the list anew on each call. The history, pinned and snippets cases return from inside the
// switch, so everything after it is for pinboard and smart tabs alone.
std::vector<ui::MenuItem> ScopeTabMenu::items(const Locale& locale) const
{
    const std::shared_ptr<OrganizationUIState> state = controller->organization;
    const PanelScope scope = item.id();
    std::vector<ui::MenuItem> menu{entry(OrganizationStrings::menuOpen(locale),
                                         with(controller, [scope](PanelController& alive) { alive.app->panel->setPanelScope(scope); }))};
    switch (item.kind) {
    case ScopeItem::Kind::history:
        menu.push_back(ui::MenuItem::separator());
        // The minutes in the title and the seconds in the action are given separately and must
        // agree: 5 × 60 = 300, 15 × 60 = 900, and 3600 for the hour.
        menu.push_back(entry(OrganizationStrings::menuForgetMinutes(5, locale), forgetting(controller, 300)));
        menu.push_back(entry(OrganizationStrings::menuForgetMinutes(15, locale), forgetting(controller, 900)));
        menu.push_back(entry(OrganizationStrings::menuForgetHour(locale), forgetting(controller, 3600)));
        menu.push_back(entry(OrganizationStrings::menuForgetToday(locale), forgettingToday(controller)));
        menu.push_back(ui::MenuItem::separator());
        menu.push_back(
            destructive(OrganizationStrings::historyEraseAll(locale), [state] { state->sheet.set(OrganizationUIState::EraseHistory{}); }));
        return menu;
    case ScopeItem::Kind::pinned:
        menu.push_back(PinnedSortMenu::item(controller->app, locale));
        menu.push_back(ui::MenuItem::separator());
        menu.push_back(entry(OrganizationStrings::menuPasteAllAsQueue(locale), spawning(controller, [](PanelController& alive) {
                                 return PinboardActions::enqueueClips(alive.app->organization, alive.app->queue,
                                                                      SearchScope(SearchScope::Case::pinned));
                             })));
        menu.push_back(entry(OrganizationStrings::menuSelectAllClips(locale), selectingAll(controller, scope)));
        menu.push_back(ui::MenuItem::separator());
        menu.push_back(
            destructive(OrganizationStrings::pinnedUnpinAll(locale), [state] { state->sheet.set(OrganizationUIState::UnpinAll{}); }));
        return menu;
    case ScopeItem::Kind::snippets:
        menu.push_back(ui::MenuItem::separator());
        menu.push_back(entry(OrganizationStrings::menuNewSnippet(locale), with(controller, [](PanelController& alive) {
                                 // The snippet is made when the entry is chosen, so each use
                                 // starts from a new one. The flag set next marks the snippet in
                                 // the editor as new.
                                 alive.organization->snippetEditor.set(alive.app->snippets->makeSnippet("", ""));
                                 alive.organization->isNewSnippet.set(true);
                             })));
        return menu;
    case ScopeItem::Kind::pinboard:
    case ScopeItem::Kind::smart:
        break;
    }

    // Dereferenced unchecked: an item of either board kind must carry its board.
    const Pinboard board = *item.board;
    // From here on the presence of a rule, not the item's kind, decides which entries appear. A
    // smart pinboard gets the rule editor, while a plain one gets sorting and conversion.
    const bool smart = board.rule.has_value();
    if (smart)
        menu.push_back(entry(OrganizationStrings::menuEditRules(locale), [state, board] {
            state->sheet.set(OrganizationUIState::SmartRuleRequest{board.id, board.rule, false});
        }));
    menu.push_back(entry(OrganizationStrings::menuRename(locale), [state, board] { state->pinboardEditor.set(board); }));
    menu.push_back(colorMenu(controller, board, locale));
    menu.push_back(iconMenu(controller, board, locale));
    menu.push_back(entry(OrganizationStrings::menuAssignShortcut(locale), [state, id = board.id] { state->shortcutEditor.set(id); }));
    if (!smart)
        menu.push_back(sortMenu(controller, board, locale));
    menu.push_back(ui::MenuItem::separator());
    menu.push_back(entry(OrganizationStrings::menuPasteAllAsQueue(locale),
                         spawning(controller, [id = board.id](PanelController& alive) { return alive.app->pasteAllAsQueue(id); })));
    menu.push_back(entry(OrganizationStrings::menuPasteAllMerged(locale),
                         spawning(controller, [id = board.id](PanelController& alive) { return pastePinboardMerged(alive.app, id); })));
    menu.push_back(entry(OrganizationStrings::menuSelectAllClips(locale), selectingAll(controller, scope)));
    menu.push_back(ui::MenuItem::separator());
    menu.push_back(entry(OrganizationStrings::menuMoveLeft(locale), [move = move, board] { move(board, -1); }));
    menu.push_back(entry(OrganizationStrings::menuMoveRight(locale), [move = move, board] { move(board, 1); }));
    menu.push_back(
        entry(OrganizationStrings::menuDuplicate(locale),
              spawning(controller, [board, name = OrganizationStrings::menuDuplicateName(board.name, locale)](PanelController& alive) {
                  return duplicate(alive.app, board.id, name);
              })));
    if (!smart)
        menu.push_back(
            entry(OrganizationStrings::menuConvertToSmart(locale),
                  spawning(controller, [board, name = OrganizationStrings::menuSmartName(board.name, locale)](PanelController& alive) {
                      return convert(alive.app, alive.organization, board.id, name);
                  })));
    menu.push_back(ui::MenuItem::separator());
    // Smart and plain pinboards differ only in the title; both hand the same request, holding just
    // the id, to the sheet.
    menu.push_back(destructive(smart ? OrganizationStrings::menuDeleteSmart(locale) : OrganizationStrings::menuDeletePinboard(locale),
                               [state, id = board.id] { state->sheet.set(OrganizationUIState::DeletePinboard{id}); }));
    return menu;
}

} // namespace tavlo
