// What the status cluster derives from the models, and its pause and More menus. Every action
// holds the controller weakly; those that call the capture or panel model asynchronously start one
// detached task on the main executor per choice.
#include "TavloPanelUI/StatusCluster.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/Calendar.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelQueryAndStatusStrings.h"
#include "TavloPanelUI/Strings/PanelQueueAndBannerStrings.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>

namespace tavlo {
namespace {

using Weak = std::weak_ptr<PanelController>;

// An item whose action runs `operation` on the live controller.
template <typename Operation> ui::MenuItem item(std::string title, const Weak& weak, Operation operation, bool isChecked = false)
{
    // The title and tick are fixed when the menu is built; the controller is looked up when the
    // item is chosen. If it is gone, the choice does nothing. The operation is stored in a lambda
    // that isn't mutable, so it must be callable as const.
    return ui::MenuItem{.title = std::move(title), .isChecked = isChecked, .action = [weak, operation] {
                            if (const std::shared_ptr<PanelController> alive = weak.lock())
                                operation(*alive);
                        }};
}

// Starts the capture model's operation as a task of its own.
template <typename Operation> ui::MenuItem captureItem(std::string title, const Weak& weak, Operation operation)
{
    // The operation only creates the model's task; spawnDetached runs it, so the menu action
    // returns without waiting for the pause or resume to finish.
    return item(std::move(title), weak, [operation](PanelController& controller) {
        spawnDetached(controller.platform().main, operation(*controller.app->capture));
    });
}

ui::MenuItem submenu(std::string title, std::vector<ui::MenuItem> items)
{
    // The parent entry gets no action of its own; it just holds the items.
    ui::MenuItem menu{.title = std::move(title)};
    menu.submenu = std::move(items);
    return menu;
}

// A picker of a setting: one checked option per case, choosing writes the setting.
template <typename Value>
ui::MenuItem picker(std::string title, const Weak& weak, Setting<Value> Preferences::*setting, Value current,
                    std::vector<std::pair<std::string, Value>> options)
{
    // The setting is passed as a pointer to a member of Preferences, so one template serves
    // settings of different types. The options come in by value, which lets their names be moved
    // out, while each action keeps its own copy of the value.
    std::vector<ui::MenuItem> items;
    for (auto& [name, value] : options)
        items.push_back(item(
            std::move(name), weak,
            [setting, value](PanelController& controller) { (controller.app->preferences.get()->*setting).set(value); }, value == current));
    return submenu(std::move(title), std::move(items));
}

std::int64_t wholeSeconds(Duration span)
{
    // A pause whose end has just passed would give a negative span; it reads as 0.
    return std::max<std::int64_t>(0, span.wholeSeconds());
}

} // namespace

std::optional<StatusCluster::StatusWord> StatusCluster::statusWord(const Locale& locale) const
{
    // The order of the tests is the priority when several states hold at once: blocked, then
    // locked, then paused. A locked app with capture paused reads "Locked", and blocked access is
    // the one case marked as a problem.
    const CaptureStatusModel& capture = *controller->app->capture;
    if (std::holds_alternative<CaptureState::Blocked>(capture.state.get().state))
        return StatusWord{PanelUIStrings::statusNoAccess(locale), true};
    if (controller->isLocked())
        return StatusWord{PanelUIStrings::statusLocked(locale), false};
    if (capture.isPaused())
        return StatusWord{PanelUIStrings::statusPaused(locale), false};
    return std::nullopt;
}

bool StatusCluster::statusWordEnabled() const
{
    const CaptureStatusModel& capture = *controller->app->capture;
    // Looks at capture and not at the word shown, so "Locked" over a paused capture still opens
    // the menu and offers to resume.
    return capture.isPaused() || std::holds_alternative<CaptureState::Blocked>(capture.state.get().state);
}

std::optional<std::string> StatusCluster::timeLeft(Timestamp now) const
{
    const std::optional<Duration> remaining = controller->app->capture->pauseRemaining(now);
    if (!remaining)
        return std::nullopt;
    // With 330.8 s left, the label is made from 330 whole seconds.
    return durationLabel(wholeSeconds(*remaining));
}

std::int64_t StatusCluster::secondsUntilTomorrow(Timestamp now, const Calendar& calendar)
{
    const std::optional<std::int64_t> today = calendar.startOfDay(now.milliseconds);
    // Steps by a calendar day rather than a fixed 24 hours, so a day with a clock change can come
    // out shorter or longer.
    const std::optional<std::int64_t> tomorrow = today ? calendar.adding(Calendar::Unit::day, 1, *today) : std::nullopt;
    if (!tomorrow)
        return 86'400;
    // The times are in milliseconds and the division drops the fraction. At 18:00 on an ordinary
    // day the result is 21,600; at 23:59:30 the 30 seconds left are raised to 60.
    return std::max<std::int64_t>((*tomorrow - now.milliseconds) / 1000, 60);
}

std::optional<std::int64_t> StatusCluster::queueCount() const
{
    // The phase is kept in a local because the pointers from get_if below point into it.
    const QueuePhase phase = controller->app->queue->phase();
    if (const auto* collecting = std::get_if<QueuePhase::Collecting>(&phase.value))
        return collecting->count;
    if (const auto* ready = std::get_if<QueuePhase::Ready>(&phase.value))
        return ready->remaining;
    // With 5 clips in total and 2 delivered, this gives 3.
    if (const auto* delivering = std::get_if<QueuePhase::Delivering>(&phase.value))
        return delivering->total - delivering->delivered;
    return std::nullopt;
}

std::string StatusCluster::queueAccessibilityLabel(const Locale& locale) const
{
    const std::optional<std::int64_t> count = queueCount();
    // Without a count the label is the same text as the queue pill's tooltip.
    return count ? PanelUIStrings::statusQueueCount(*count, locale) : PanelUIStrings::statusQueue(locale);
}

std::vector<ui::MenuItem> StatusCluster::pauseMenu(const Locale& locale) const
{
    using namespace PanelUIStrings;
    const Weak weak = controller;
    const CaptureStatusModel& capture = *controller->app->capture;
    std::vector<ui::MenuItem> menu;
    // Resume comes first while paused. The pause lengths below are offered in that state too, so a
    // running pause can be given another length.
    if (capture.isPaused()) {
        menu.push_back(captureItem(statusResume(locale), weak, [](CaptureStatusModel& model) { return model.resume(); }));
        menu.push_back(ui::MenuItem::separator());
    }
    // Appends to the menu through a reference, so this helper is for use inside this function
    // alone. The stored action copies the length, as it runs later; no length means a pause
    // without an end.
    const auto pausing = [&](std::string title, std::optional<Duration> length) {
        menu.push_back(captureItem(std::move(title), weak, [length](CaptureStatusModel& model) { return model.pause(length); }));
    };
    // The string function is written with its namespace because the member array pauseMinutes
    // hides it inside this class, in spite of the using directive.
    for (const std::int64_t minutes : pauseMinutes)
        pausing(PanelUIStrings::pauseMinutes(minutes, locale), Duration::minutes(minutes));
    pausing(pauseHour(locale), Duration::hours(1));
    // The length is worked out when the item is chosen, not when the menu is built, so a menu left
    // open for ten minutes doesn't push the end past midnight. It uses item instead of captureItem
    // because it also needs the controller's clock and locale.
    menu.push_back(item(pauseTomorrow(locale), weak, [](PanelController& alive) {
        const Calendar calendar(currentTimeZoneIdentifier(), alive.locale().identifier());
        const std::int64_t seconds = secondsUntilTomorrow(alive.platform().time->now(), calendar);
        spawnDetached(alive.platform().main, alive.app->capture->pause(Duration::seconds(seconds)));
    }));
    // The app is copied into the action, so the pause applies to the app named in the title even
    // if the paste target changes while the menu is open. Without a target the entry is left out.
    if (const std::optional<AppIdentity> target = controller->app->panel->pasteTarget.get()) {
        menu.push_back(captureItem(pauseUntilQuits(target->displayName, locale), weak,
                                   [app = *target](CaptureStatusModel& model) { return model.pauseUntilAppQuits(app); }));
    }
    pausing(pauseUntilResume(locale), std::nullopt);
    menu.push_back(ui::MenuItem::separator());
    menu.push_back(captureItem(pauseIgnoreNext(locale), weak, [](CaptureStatusModel& model) { return model.ignoreNextCopy(true); }));
    const bool blocked = std::holds_alternative<CaptureState::Blocked>(capture.state.get().state);
    // Shown when capture is blocked and the shell supplies a repair function; an empty
    // std::function would throw when called. The separator is added together with the entry, so
    // the menu never ends in a stray line.
    if (std::function<void()> repair = controller->shellActions.get().repairPermissions; blocked && repair) {
        menu.push_back(ui::MenuItem::separator());
        menu.push_back(ui::MenuItem{.title = bannerFixSettings(locale), .action = std::move(repair)});
    }
    return menu;
}

std::vector<ui::MenuItem> StatusCluster::moreMenu(const Locale& locale) const
{
    using namespace PanelUIStrings;
    const Weak weak = controller;
    const Preferences& preferences = *controller->app->preferences;
    // The outer lambda borrows local variables and is used just while the menu is built. The inner
    // one copies the command, since it runs later.
    const auto command = [&](std::string title, PanelCommand::Case which) {
        return item(std::move(title), weak, [which](PanelController& alive) { alive.perform(PanelCommand(which)); });
    };
    std::vector<ui::MenuItem> menu;
    menu.push_back(command(moreNewSnippet(locale), PanelCommand::Case::newSnippet));
    menu.push_back(item(moreSaveClipboard(locale), weak, [](PanelController& alive) {
        // The coroutine lambda has no captures and takes the panel as a parameter: the parameter
        // is moved into the coroutine's frame and lives until captureNow finishes, whereas
        // captures would die with the temporary lambda. The wrapper also gives spawnDetached a
        // plain Task<void>.
        spawnDetached(alive.platform().main,
                      [](std::shared_ptr<PanelModel> panel) -> Task<void> { co_await panel->captureNow(); }(alive.app->panel));
    }));
    menu.push_back(ui::MenuItem::separator());
    // The tick follows the layout the controller reports, while choosing an entry writes the
    // panelLayout preference.
    menu.push_back(picker(moreLayout(locale), weak, &Preferences::panelLayout, controller->layout(),
                          {{layoutShelf(locale), PanelLayout::shelf}, {layoutPalette(locale), PanelLayout::palette}}));
    // The shelf gets density and edge, the palette gets size and preview pane; the entries after
    // this block appear in both layouts.
    if (controller->isShelf()) {
        menu.push_back(picker(moreDensity(locale), weak, &Preferences::shelfDensity, preferences.shelfDensity.get(),
                              {{densityCompact(locale), ShelfDensity::compact},
                               {densityComfortable(locale), ShelfDensity::comfortable},
                               {densityGallery(locale), ShelfDensity::gallery}}));
        menu.push_back(
            picker(moreEdge(locale), weak, &Preferences::shelfEdge, preferences.shelfEdge.get(),
                   {{edgeAuto(locale), ShelfEdge::auto_}, {edgeBottom(locale), ShelfEdge::bottom}, {edgeTop(locale), ShelfEdge::top}}));
    } else {
        menu.push_back(picker(moreSize(locale), weak, &Preferences::paletteSize, preferences.paletteSize.get(),
                              {{sizeCompact(locale), PaletteSize::compact},
                               {sizeRegular(locale), PaletteSize::regular},
                               {sizeLarge(locale), PaletteSize::large}}));
        // The value is read once and used for both the tick and the action, so choosing a ticked
        // entry writes false even if the setting has changed since the menu was built. A toggle at
        // the time of the choice could undo what the user saw.
        const bool showsPane = preferences.palettePreviewPane.get();
        menu.push_back(item(
            morePreviewPane(locale), weak,
            [showsPane](PanelController& alive) { alive.app->preferences->palettePreviewPane.set(!showsPane); }, showsPane));
    }
    // Works like the preview pane entry: the new value is the opposite of the tick shown.
    const bool keepsOpen = controller->app->panel->keepOpen.get();
    menu.push_back(item(
        statusKeepOpen(locale), weak, [keepsOpen](PanelController& alive) { alive.app->panel->setKeepOpen(!keepsOpen); }, keepsOpen));
    menu.push_back(ui::MenuItem::separator());
    menu.push_back(command(moreShortcuts(locale), PanelCommand::Case::shortcutSheet));
    // The ledger entry appears when the shell supplies a function to open it, and that function
    // becomes the action directly.
    if (std::function<void()> openLedger = controller->shellActions.get().openLedger)
        menu.push_back(ui::MenuItem{.title = moreLedger(locale), .action = std::move(openLedger)});
    menu.push_back(command(moreSettings(locale), PanelCommand::Case::settings));
    return menu;
}

} // namespace tavlo
