// Around one opening of the panel: the show request is stamped and timed until the first frame,
// a hide forgets everything that belongs to that opening and empties the preview cache once the
// panel has stayed hidden for a while, and the result count is spoken when typing pauses.
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ContinuousClock.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPanelUI/Strings/PanelShapeAndInfoStrings.h"
#include "TavloPanelUI/Controller/PanelSignposts.h"
#include "TavloPreviews/ClipPreviewCache.h"

namespace tavlo {

void PanelController::panelWillShow()
{
    showRequestedAt = platform_.clock.now();
    signposts->beginOpen();
    // A show within the trim delay keeps the cache; the cancelled task stays until the next hide.
    tasks_[static_cast<std::size_t>(TaskSlot::trim)].cancel();
    focusQuery();
    if (app->panel->didRestoreQuery.get())
        selectQueryRequest.setNotifying(selectQueryRequest.get() + 1);
}

void PanelController::panelDidAppear()
{
    const std::optional<Duration> requested = std::exchange(showRequestedAt, std::nullopt);
    if (!requested)
        return;
    lastOpenDuration.set(platform_.clock.now() - *requested);
    signposts->endOpen();
}

void PanelController::panelDidHide()
{
    forgetCommandAwaitingResults();
    endReveal();
    endPressReveal();
    if (!revealedTexts.get().empty())
        revealedTexts.set({});
    resetHints();
    renaming.set(std::nullopt);
    visibleClipIDs.set({});
    shapePreviews.set({});
    details.clear();
    lifts_->reset();
    focusedSnippetID.set(std::nullopt);
    focusedRegion.set(PanelRegion::query);
    paneFocus.set(PaneFocus{});
    dragState->reset();
    dragState->pendingMerge.set({});
    startTask(TaskSlot::trim, trimLater(weak_from_this(), timing));
}

Task<void> PanelController::trimLater(std::weak_ptr<PanelController> weak, PanelTiming timing)
{
    const bool slept = co_await timing.sleep(timing.trimDelay);
    if (!slept || co_await isCancelled())
        co_return;
    const std::shared_ptr<PanelController> self = weak.lock();
    if (!self || self->app->panel->phase.get() != PanelModel::Phase::hidden)
        co_return;
    self->previewCache->removeAll();
}

void PanelController::announceResults()
{
    startTask(TaskSlot::announce, announceLater(weak_from_this(), timing));
}

Task<void> PanelController::announceLater(std::weak_ptr<PanelController> weak, PanelTiming timing)
{
    const bool slept = co_await timing.sleep(timing.announceDelay);
    if (!slept || co_await isCancelled())
        co_return;
    const std::shared_ptr<PanelController> self = weak.lock();
    if (!self)
        co_return;
    const auto count = static_cast<std::int64_t>(self->app->panel->results.read([](const auto& results) { return results.size(); }));
    self->announce(PanelUIStrings::footerResults(count, self->locale()));
}

void PanelController::announce(const std::string& text)
{
    lastAnnouncement.set(text);
    platform_.announcer->announce(text);
}

} // namespace tavlo
