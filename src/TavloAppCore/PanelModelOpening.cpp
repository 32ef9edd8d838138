// Opening and closing the panel, and the deletions that closing hands to the store.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/PanelModelShapes.h"
#include "Platform/Concurrency/Cancellation.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloDomain/CaptureControlling.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/SystemActivityMonitoring.h"

namespace tavlo {

namespace {

constexpr std::string_view ownDisplayName = "Tavlo";

} // namespace

void PanelModel::open(PanelOpenSource openedFrom)
{
    if (previewData) {
        openPreviewData(std::move(openedFrom));
        return;
    }
    trimTask_.cancel();
    trimTask_ = TaskHandle();
    // Asking applies the lock's idle timeout; the panel opens either way.
    (void)isLocked();
    openSource_ = openedFrom;
    sensitiveAwaitsUser_ = openedFrom.byProgram;
    closeLift();
    setOverlay(std::nullopt);
    setIsKey(true);

    targetFrontmost();
    if (auto ownShell = shell.lock(); ownShell && ownShell->rememberTextInputFocus()) {
        pasteTarget.set(AppIdentity{std::string(TavloPaths::bundleIdentifier), std::string(ownDisplayName)});
        pasteTargetWindowClass.set(std::nullopt);
        pasteTargetOutOfReach.set(false);
        pasteTargetUnnamed.set(false);
    }
    isSecureInputActive.set(services_.activity && services_.activity->isSecureInputActive());

    const bool restores = shouldRestoreQuery();
    didRestoreQuery.set(false);
    if (const auto* link = std::get_if<PanelOpenSource::URLScheme>(&openedFrom.source); link && link->query) {
        beginQuery(PanelScope::history(), *link->query);
    } else if (const auto* board = std::get_if<PanelOpenSource::Pinboard>(&openedFrom.source)) {
        beginQuery(PanelScope::pinboard(board->board), "");
    } else if (std::holds_alternative<PanelOpenSource::Peek>(openedFrom.source) || !restores) {
        beginQuery(PanelScope::history(), "");
    } else {
        didRestoreQuery.set(!queryText.get().empty());
        // An empty history query keeps nothing worth coming back to: the newest clips are shown
        // again and the focus starts at the top, so Enter pastes what was copied last, not what
        // was focused when the panel closed.
        if (source_ == ResultSource::warm) {
            showWarmResults();
            focusBestMatchOrFirst();
        }
    }

    pendingNewIDs_.clear();
    newClipCount.set(0);
    phase.set(Phase::visible);
    shapes_->loadTargetProfile();
    loadPinnedSection();
}

void PanelModel::openInScope(PanelOpenSource openedFrom, PanelScope newScope)
{
    open(std::move(openedFrom));
    if (newScope == panelScope.get())
        return;
    isBatchingQuery_ = true;
    setQueryText("");
    isBatchingQuery_ = false;
    setPanelScope(newScope);
}

void PanelModel::openHistory(PanelOpenSource openedFrom)
{
    open(std::move(openedFrom));
    if (panelScope.get() == PanelScope::history() && queryText.get().empty())
        return;
    beginQuery(PanelScope::history(), "");
}

void PanelModel::openWithLayout(PanelOpenSource openedFrom, PanelLayout layout)
{
    open(std::move(openedFrom));
    sessionLayout.set(layout);
}

void PanelModel::switchLayout()
{
    if (!preferences_)
        return;
    const PanelLayout shown = layoutInEffect.get();
    preferences_->panelLayout.set(shown == PanelLayout::shelf ? PanelLayout::palette : PanelLayout::shelf);
    sessionLayout.set(std::nullopt);
}

bool PanelModel::shouldRestoreQuery() const
{
    if (!closedAt_ || !preferences_)
        return false;
    const Duration window = duration(preferences_->searchMemory.get());
    if (window <= Duration::zero())
        return false;
    return services_.time->now() < closedAt_->advancedSaturating(window);
}

void PanelModel::beginQuery(PanelScope newScope, std::string text)
{
    setSelection({});
    selectionAnchor_.reset();
    isBatchingQuery_ = true;
    setQueryText(std::move(text));
    setPanelScope(newScope);
    isBatchingQuery_ = false;
    requery();
    focusBestMatchOrFirst();
}

void PanelModel::close(PanelCloseReason reason)
{
    if (phase.get() == Phase::hidden)
        return;
    phase.set(Phase::hidden);
    if (previewData) {
        // Sample data keeps no session to end: no shell, store or undo steps to settle.
        setSelection({});
        shapes_->forgetChoices();
        shapes_->refreshResolution();
        return;
    }
    setIsKey(false);
    sessionLayout.set(std::nullopt);
    if (auto ownShell = shell.lock())
        ownShell->hidePanel(reason);
    closedAt_ = services_.time->now();
    setSelection({});
    shapes_->forgetChoices();
    closeLift();
    setOverlay(std::nullopt);
    setTransformRequest(std::nullopt);
    flushPendingDeletions();
    setUndoStack({});
    setRedoStack({});
    scheduleCacheTrim();
    spawnDetached(main_, pollAfterClose(services_));
}

Task<void> PanelModel::pollAfterClose(PanelServices services)
{
    co_await services.capture->pollNow();
}

void PanelModel::scheduleCacheTrim()
{
    trimTask_ = spawn(main_, trimCacheLater(weak_from_this(), &clock_, services_));
}

Task<void> PanelModel::trimCacheLater(std::weak_ptr<PanelModel> weak, ContinuousClock* clock, PanelServices services)
{
    co_await clock->sleep(services.trimDelay);
    const bool cancelled = co_await isCancelled();
    if (cancelled)
        co_return;
    {
        auto self = weak.lock();
        if (!self || self->phase.get() != Phase::hidden)
            co_return;
    }
    if (services.trimThumbnailCache)
        co_await services.trimThumbnailCache();
}

void PanelModel::hideForDeletion(const std::vector<ClipID>& clips)
{
    for (const ClipID& clip : clips) {
        hiddenIDs_.insert(clip);
        if (std::ranges::find(pendingDeletion_, clip) == pendingDeletion_.end())
            pendingDeletion_.push_back(clip);
    }
    refreshVisible({clips.begin(), clips.end()});
}

void PanelModel::flushPendingDeletions()
{
    if (pendingDeletion_.empty())
        return;
    startCommit(std::exchange(pendingDeletion_, {}));
}

// The commit is kept, not merely started: the application model's shutdown waits for it through
// `finishPendingDeletion`, so a deletion the user saw is never lost at quit.
void PanelModel::startCommit(std::vector<ClipID> clips)
{
    const std::uint64_t key = nextCommit_++;
    auto run = [](std::shared_ptr<PanelModel> self, std::vector<ClipID> ids, std::uint64_t commitKey) -> Task<void> {
        co_await commitDeletion(self, std::move(ids));
        self->commits_.erase(commitKey);
    };
    commits_.emplace(key, JoinableTask::start(main_, run(shared_from_this(), std::move(clips), key)));
}

Task<ActionResult> PanelModel::deleteClips(std::vector<ClipID> clips, std::string deletedBy)
{
    if (isLocked())
        co_return ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::authenticationFailed, "locked"});
    for (const ClipID& clip : clips)
        hiddenIDs_.insert(clip);
    refreshVisible({clips.begin(), clips.end()});
    std::erase_if(pendingDeletion_, [&](const ClipID& clip) { return std::ranges::find(clips, clip) != clips.end(); });
    auto failure = co_await commitDeletion(shared_from_this(), std::move(clips), std::move(deletedBy));
    if (failure)
        co_return ActionResult::failed(*failure);
    co_return ActionResult::done();
}

Task<void> PanelModel::finishPendingDeletion()
{
    auto self = shared_from_this();
    self->flushPendingDeletions();
    while (!self->commits_.empty()) {
        JoinableTask commit = self->commits_.begin()->second;
        co_await commit.join();
    }
}

Task<std::optional<UserFacingIssue>> PanelModel::commitDeletion(std::shared_ptr<PanelModel> self, std::vector<ClipID> clips,
                                                                std::string deletedBy)
{
    const PanelServices services = self->services_;
    std::optional<UserFacingIssue> failure;
    try {
        co_await services.clips->delete_(clips);
    } catch (...) {
        failure = UserFacingIssue::classify(std::current_exception());
    }
    if (failure) {
        for (const ClipID& clip : clips)
            self->hiddenIDs_.erase(clip);
        self->report(*failure);
        co_return failure;
    }
    co_await recordDeletions(clips, services, std::move(deletedBy));
    const std::unordered_set<ClipID> deleted(clips.begin(), clips.end());
    std::erase_if(self->warm_, [&](const ClipSummary& clip) { return deleted.contains(clip.id); });
    for (const ClipID& clip : clips)
        self->hiddenIDs_.erase(clip);
    if (const std::shared_ptr<QueueModel> queue = self->queueModel.lock())
        co_await queue->removeEntries(deleted);
    if (self->onClipsDeleted)
        self->onClipsDeleted();
    co_return std::nullopt;
}

Task<void> PanelModel::recordDeletions(std::vector<ClipID> clips, PanelServices services, std::string deletedBy)
{
    const Timestamp now = services.time->now();
    for (const ClipID& clip : clips) {
        LedgerEntry entry{.kind = LedgerEntry::Kind::deleted, .at = now, .clip = clip, .appBundleID = std::nullopt, .detail = deletedBy};
        co_await services.ledger->append(std::move(entry));
    }
}

} // namespace tavlo
