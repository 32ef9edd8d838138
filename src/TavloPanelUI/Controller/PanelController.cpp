// The controller's state, construction and teardown, the task slots, the blocked reaction and the
// values derived from the panel model with the controller: the query chips, an application's name
// and whether days are shown.
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/Text/Calendar.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/EnvironmentValues.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Overlays/CheatsheetWindow.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPanelUI/Controller/PanelModelReactions.h"
#include "TavloPanelUI/Controller/PanelSignposts.h"
#include "TavloPanelUI/DepartAnimator.h"
#include "TavloPanelUI/OpenWithCache.h"
#include "TavloPanelUI/Preview/PreviewWindows.h"
#include "TavloPanelUI/Sounds/PanelSounds.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TimeSource.h"

#include <cassert>

namespace tavlo {

// Construction has two steps because the reactions and the shared Lifts take a shared pointer to
// the controller, which does not exist until `make_shared` returns; `shared_from_this` cannot work
// inside the constructor either. A controller built without these steps would have no model
// reactions.
std::shared_ptr<PanelController> PanelController::make(std::shared_ptr<AppModel> app, PanelTiming timing, PanelPlatform platform,
                                                       std::shared_ptr<ClipPreviewCache> previewCache,
                                                       std::shared_ptr<PanelSoundPlaying> player)
{
    // `make_shared` needs a public constructor; the private `Private` tag still keeps outside code
    // from naming the argument and bypassing `make`.
    auto controller = std::make_shared<PanelController>(Private{}, std::move(app), std::move(timing), std::move(platform),
                                                        std::move(previewCache), std::move(player));
    controller->modelReactions_ = std::make_unique<PanelModelReactions>(controller);
    controller->app->panel->lifts = sharedLifts(controller);
    return controller;
}

// Members are built in the order the class declares them, and several depend on it. `app` comes
// first because `typedQuery` and `sounds` read through it, and `departAnimator` reads the motion
// clock before `platform_` moves the argument away. `makeLiftPanel` gets a controller still under
// construction: members declared after `lifts_`, such as `revealBlocked_` and `tasks_`, do not
// exist yet and must not be touched there.
PanelController::PanelController(Private, std::shared_ptr<AppModel> appModel, PanelTiming panelTiming, PanelPlatform platform,
                                 std::shared_ptr<ClipPreviewCache> cache, std::shared_ptr<PanelSoundPlaying> player)
    : app(std::move(appModel)), typedQuery(&QueryChip::typedText, app->panel->queryText, app->panel->tokens),
      dragState(std::make_shared<PanelDragState>()), organization(std::make_shared<OrganizationUIState>()),
      details([this](const ClipID& clip) {
          // Tells `details` whether a clip is focused or selected. It reads the panel model at the
          // time of the call, so later changes of focus or selection count.
          return app->panel->focused.get() == clip
              || app->panel->selection.read([&](const auto& selected) { return selected.contains(clip); });
      }),
      previewCache(cache ? std::move(cache)
                         : ClipPreviewCache::make(ClipPreviewCache::defaultAnalysisCapacity, ClipPreviewCache::defaultThumbnailCapacity)),
      sounds(std::make_shared<PanelSounds>(app->preferences, player ? std::move(player) : std::make_shared<SilentSoundPlayer>())),
      previewWindows(std::make_shared<PreviewWindows>()), departAnimator(std::make_shared<DepartAnimator>(platform.motionClock)),
      openWithCache(std::make_shared<OpenWithCache>()), cheatsheetWindow(std::make_shared<CheatsheetWindow>()),
      timing(std::move(panelTiming)), signposts(std::make_shared<PanelSignposts>()), platform_(std::move(platform)),
      lifts_(std::make_unique<LiftController>(makeLiftPanel(*this)))
{
    assert(app && app->panel && app->preferences);
    // Sets the starting state alone; this line does not follow later changes of the preference.
    hintsVisible.set(app->preferences->numberBadges.get() == NumberBadgeVisibility::always);
    // Runs in the body, when every member it may subscribe to or store into has been built.
    relayCellStateInputs();
}

PanelController::~PanelController()
{
    // Goes through the array in `TaskSlot` order. Slots never used hold empty handles, which are
    // cancelled like the rest.
    for (TaskHandle& task : tasks_)
        task.cancel();
}

void PanelController::startTask(TaskSlot slot, Task<void> task)
{
    // The enumerator's value is the array index, so a new slot must also raise `taskSlotCount`.
    TaskHandle& held = tasks_[static_cast<std::size_t>(slot)];
    // Cancel before the assignment below, which overwrites the sole handle kept here to the old
    // task.
    held.cancel();
    held = spawn(platform_.main, std::move(task));
}

void PanelController::cancelTask(TaskSlot slot)
{
    TaskHandle& held = tasks_[static_cast<std::size_t>(slot)];
    held.cancel();
    held = TaskHandle();
}

void PanelController::setRevealBlocked(bool blocked)
{
    // The flag is stored before the reveals end, so whatever reacts to their end already sees the
    // block. Passing false lifts the block but brings back no earlier reveal.
    revealBlocked_.set(blocked);
    if (blocked)
        endAllReveals();
}

Locale PanelController::locale() const
{
    // A fresh set of environment values yields the default locale, not one that a view has
    // overridden.
    return ui::EnvironmentValues()[ui::env::locale];
}

// Gathers the locale, the time and the name lookups a chip may need, then turns the query text and
// its tokens into chips. The lookups return none for an identifier they cannot find, such as a tag
// no longer in the list.
QueryChip::Chips PanelController::queryChips() const
{
    const PanelModel& panel = *app->panel;
    QueryChip::Context context{
        .locale = locale(),
        .now = platform_.time->now(),
        .timeZone = {},
        .appName = [this](const std::string& bundleID) { return sourceAppName(bundleID); },
        .pinboardName = [this](const PinboardID& id) -> std::optional<std::string> {
            return app->organization->pinboards.read([&](const std::vector<Pinboard>& pinboards) -> std::optional<std::string> {
                for (const Pinboard& pinboard : pinboards)
                    if (pinboard.id == id)
                        return pinboard.name;
                return std::nullopt;
            });
        },
        .tagName = [this](const TagID& id) -> std::optional<std::string> {
            return app->organization->tags.read([&](const std::vector<Tag>& tags) -> std::optional<std::string> {
                for (const Tag& tag : tags)
                    if (tag.id == id)
                        return tag.name;
                return std::nullopt;
            });
        },
    };
    // The tokens are read in place, and the text is fetched inside the same callback so both come
    // from one moment.
    return panel.tokens.read(
        [&](const std::vector<QueryToken>& tokens) { return QueryChip::chips(panel.queryText.get(), tokens, context); });
}

std::optional<std::string> PanelController::sourceAppName(const std::string& bundleID) const
{
    const PanelModel& panel = *app->panel;
    // The results are searched first, and the first clip from that application supplies the name.
    const std::optional<std::string> fromResults =
        panel.results.read([&](const std::vector<ClipSummary>& results) -> std::optional<std::string> {
            for (const ClipSummary& result : results)
                if (result.sourceApp && result.sourceApp->bundleID == bundleID)
                    return result.sourceApp->displayName;
            return std::nullopt;
        });
    if (fromResults)
        return fromResults;
    return panel.filterCounts.read([&](const std::optional<FilterCounts>& counts) -> std::optional<std::string> {
        // The counts are optional, so a name may be unknown until they are there.
        if (!counts)
            return std::nullopt;
        for (const FilterCounts::AppCount& entry : counts->apps)
            if (entry.app.bundleID == bundleID)
                return entry.app.displayName;
        return std::nullopt;
    });
}

// Decides by scope once the preference allows dividers. With it on, history shows them; a pinboard
// does when it has a rule; the pinned list does while the query has text, so typing "a" turns them
// on and clearing the field turns them off; snippets do not.
bool PanelController::showsDays() const
{
    if (!app->preferences->showDayDividers.get())
        return false;
    const PanelModel& panel = *app->panel;
    const PanelScope scope = panel.panelScope.get();
    switch (scope.scopeCase()) {
    case PanelScope::Case::history:
        return true;
    case PanelScope::Case::pinboard: {
        if (!app->organization)
            return false;
        return app->organization->pinboards.read([&](const std::vector<Pinboard>& pinboards) {
            for (const Pinboard& pinboard : pinboards)
                if (pinboard.id == *scope.pinboardID())
                    return pinboard.rule.has_value();
            // A pinboard missing from the list counts as one without a rule.
            return false;
        });
    }
    case PanelScope::Case::pinned:
        return !panel.queryText.get().empty();
    case PanelScope::Case::snippets:
        return false;
    }
    return false;
}

} // namespace tavlo
