// The long-lived tasks of the root model: one per service change stream, each telling the
// interested models what happened, one event at a time and in the order the stream gave them.
#include "TavloAppCore/AppModel.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/ClipChangeFollowUp.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/HourlyDiskCheck.h"
#include "TavloAppCore/KnownApps.h"
#include "TavloAppCore/MaintenanceScheduler.h"
#include "TavloAppCore/MediaScheduler.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelScope.h"
#include "TavloAppCore/QueueCoordinator.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/QueueNotice.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloAppCore/SubstringScanWindow.h"
#include "TavloDomain/OrganizationStore.h"
#include "TavloSystem/SystemActivityMonitoring.h"

namespace tavlo {

// Needs a shared_ptr to own the model already, since weak_from_this is empty during construction,
// and needs queueCoordinator to be set, since it is dereferenced without a test. The other models
// handed to the tasks must be in place as well, because their pointers are copied at this point
// and not looked up again later.
void AppModel::startStreamTasks(Streams streams, const std::shared_ptr<SystemActivityMonitoring>& activity)
{
    MainExecutor& main = runtime_.main;
    // The tasks get weak pointers because tasks_ belongs to the model: a task holding a strong one
    // would form a cycle that keeps the model alive for as long as its stream runs.
    const std::weak_ptr<AppModel> weak = weak_from_this();
    tasks_.push_back(JoinableTask::start(main, queueCoordinator->monitorIssues()));
    tasks_.push_back(JoinableTask::start(main, followClipChanges(weak, std::move(streams.clips))));
    tasks_.push_back(JoinableTask::start(main, followOrganizationChanges(weak, std::move(streams.organization))));
    // The engine and policy streams both carry CaptureState, so swapping them between these two
    // calls would still compile and would feed each state to the wrong apply method.
    tasks_.push_back(JoinableTask::start(main, followEngineStates(capture, std::move(streams.engine))));
    tasks_.push_back(JoinableTask::start(main, followPolicyStates(capture, std::move(streams.policy))));
    tasks_.push_back(JoinableTask::start(main, followSkippedCopies(panel, std::move(streams.skippedCopies))));
    tasks_.push_back(JoinableTask::start(main, followCopyMerges(weak, std::move(streams.copyMerges))));
    tasks_.push_back(JoinableTask::start(main, followDroppedSensitiveCopies(capture, std::move(streams.droppedSensitiveCopies))));
    tasks_.push_back(JoinableTask::start(main, followQueueStates(weak, std::move(streams.queue))));
    tasks_.push_back(JoinableTask::start(main, followFrontApps(panel, std::move(streams.frontApps))));
    // The activity monitor is optional; without one no task is started and the library is not
    // locked by sleep, screen lock or session changes.
    if (activity)
        tasks_.push_back(JoinableTask::start(main, followSystemActivity(weak, activity->events())));
    // The check gets a bare pointer to the clock, so the clock must stay valid for as long as this
    // task runs.
    tasks_.push_back(JoinableTask::start(main, HourlyDiskCheck::run(capture, &runtime_.clock)));
}

namespace {

// Tells whether the change shows a sensitive clip being stored. An insertion or a lift whose
// summary has a sensitivity other than none counts; the other kinds of change answer false,
// whatever clip they concern.
bool sealedWithTheKey(const ClipChange& change)
{
    if (const auto* inserted = std::get_if<ClipChange::Inserted>(&change.change))
        return inserted->summary.sensitivity != Sensitivity::none;
    if (const auto* lifted = std::get_if<ClipChange::Lifted>(&change.change))
        return lifted->summary.sensitivity != Sensitivity::none;
    return false;
}

} // namespace

Task<void> AppModel::followClipChanges(std::weak_ptr<AppModel> weak, AsyncStream<ClipChange> changes)
{
    while (auto change = co_await changes.next()) {
        // The strong pointer lives in this coroutine's frame until the handler has finished, which
        // keeps the model alive across the handler's awaits. It is released before the wait for
        // the next change, so an idle stream does not hold the model.
        const auto model = weak.lock();
        if (!model)
            co_return;
        co_await model->handleClipChange(std::move(*change));
    }
}

// Takes no strong reference of its own, unlike handleOrganizationChange, so a caller must hold the
// model until the task completes. The parts tested for null here may be absent; panel,
// organization, scanWindow and capture must exist.
Task<void> AppModel::handleClipChange(ClipChange change)
{
    panel->handleClipChanges(change);
    updateScriptingRemembered(change);
    // The number itself carries no count; raising it, say from 7 to 8, gives the observed value a
    // change to report, so whoever watches it knows the counts may be stale.
    organization->countsRevision.set(organization->countsRevision.get() + 1);
    refreshPinboardClips();
    if (queueCoordinator)
        queueCoordinator->handleClipChange(change);
    // Awaited before the steps below, so the dropped-copy notice and the follow-up work wait for
    // the scan window to take the change. The next change is not fetched until all of it is done.
    co_await scanWindow->update(change);

    // A sensitive copy stored again means the sealing key is to be had once more: a new one sealed,
    // or one copied again and found by its keyed hash.
    if (sealedWithTheKey(change))
        capture->clearDroppedSensitiveCopy();

    // One change can ask for several follow-ups; the three tests are independent, and each one
    // needs both the request and the part that serves it.
    const ClipChangeFollowUp followUp = ClipChangeFollowUp::of(change);
    if (followUp.sourceApp && knownApps)
        knownApps->noteSource(*followUp.sourceApp);
    if (followUp.mediaOffer && media)
        co_await media->enqueue(*followUp.mediaOffer);
    if (followUp.purgesThumbnails && maintenance)
        co_await maintenance->schedulePurge(purgeDelayAfterDeletion);
}

Task<void> AppModel::followOrganizationChanges(std::weak_ptr<AppModel> weak, AsyncStream<OrganizationChange> changes)
{
    while (auto change = co_await changes.next()) {
        if (const auto model = weak.lock())
            co_await model->handleOrganizationChange(*change);
    }
}

// Splits on whether the lists themselves changed. For a membership change naming a pinboard, the
// panel is told, the revision goes up by one, the tag counts are read again, the pinboard clips
// are refreshed and the method returns. Other cases reload the organization and go on to the
// snippets.
Task<void> AppModel::handleOrganizationChange(OrganizationChange change)
{
    // Hold the models: an await below may outlive the root's last other owner.
    const auto self = shared_from_this();
    const bool listsChanged = change.changeCase() != OrganizationChange::Case::membership;
    if (listsChanged) {
        co_await organization->reload();
    } else {
        // A drop on the shown pinboard's tab, an undone removal: the shown list gains the clips.
        if (const std::optional<PinboardID>& board = change.pinboard())
            panel->pinboardMembershipChanged(*board);
        organization->countsRevision.set(organization->countsRevision.get() + 1);
        // The local pointer keeps the store alive during the await, even if the organization model
        // lets go of it meanwhile.
        if (const auto store = organization->store()) {
            try {
                // The result goes into a local first, so tagUsage is replaced only after the read
                // has succeeded. Catching the failure here also keeps it from leaving the handler
                // and ending the follower's loop.
                auto counts = co_await store->tagCounts();
                organization->tagUsage.set(std::move(counts));
            } catch (const std::exception&) {
                // The previous counts stay; they only order the tag list.
            }
        }
    }
    // Runs for both kinds of change, after the reload or the count update above, so it must stay
    // ahead of the early return.
    refreshPinboardClips();
    if (!listsChanged)
        co_return;
    // Snippets may be filed under the pinboard or tag that changed.
    try {
        co_await snippets->reload();
    } catch (const std::exception&) {
        // The list shown stays as it was.
    }
    // Reached even when the snippet reload failed. The panel is held weakly and may be gone; it is
    // queried again only while it shows the snippets, since another scope does not list them.
    if (const auto shown = snippets->panel.lock(); shown && shown->panelScope.get() == PanelScope::snippets())
        shown->requery();
}

Task<void> AppModel::followEngineStates(std::weak_ptr<CaptureStatusModel> weak, AsyncStream<CaptureState> states)
{
    while (auto state = co_await states.next()) {
        if (const auto model = weak.lock())
            model->applyEngineState(*state);
    }
}

Task<void> AppModel::followPolicyStates(std::weak_ptr<CaptureStatusModel> weak, AsyncStream<CaptureState> states)
{
    while (auto state = co_await states.next()) {
        if (const auto model = weak.lock())
            model->applyPolicyState(*state);
    }
}

// A vanished model does not end this loop: further copies are taken from the stream and discarded
// until it closes. The clip and queue followers return instead.
Task<void> AppModel::followSkippedCopies(std::weak_ptr<PanelModel> weak, AsyncStream<SkippedCopy> copies)
{
    while (auto copy = co_await copies.next()) {
        if (const auto model = weak.lock())
            model->showSkippedCopy(*copy);
    }
}

Task<void> AppModel::followDroppedSensitiveCopies(std::weak_ptr<CaptureStatusModel> weak, AsyncStream<DroppedSensitiveCopy> copies)
{
    while (co_await copies.next()) {
        if (const auto model = weak.lock())
            model->noteDroppedSensitiveCopy();
    }
}

Task<void> AppModel::followCopyMerges(std::weak_ptr<AppModel> weak, AsyncStream<CopyMerge> merges)
{
    // The merge's own content is not used; each event posts the same notice, shown for the time
    // that notice itself gives.
    while (co_await merges.next()) {
        if (const auto model = weak.lock()) {
            const QueueNotice merged = QueueNotice::copyMerged();
            model->queue->postNotice(merged, merged.displayTime());
        }
    }
}

Task<void> AppModel::followQueueStates(std::weak_ptr<AppModel> weak, AsyncStream<QueueState> states)
{
    while (auto state = co_await states.next()) {
        const auto model = weak.lock();
        if (!model)
            co_return;
        // The queue model receives the state first, then the shortcuts are registered again and
        // interception is updated, so both of these run with the new state already delivered. This
        // happens for each state, with no test for whether it differs from the last.
        model->queue->receive(std::move(*state));
        model->hotkeys->registerAll();
        if (model->queueCoordinator)
            co_await model->queueCoordinator->updateInterception();
    }
}

Task<void> AppModel::followFrontApps(std::weak_ptr<PanelModel> weak, AsyncStream<std::optional<AppIdentity>> apps)
{
    // There are two optionals here. An empty outer one means the stream has ended; an empty inner
    // one is an ordinary event saying there is no front application, and it is passed on to the
    // panel.
    while (auto app = co_await apps.next()) {
        if (const auto model = weak.lock())
            model->frontmostChanged(*app);
    }
}

Task<void> AppModel::followSystemActivity(std::weak_ptr<AppModel> weak, AsyncStream<SystemActivityEvent> events)
{
    while (auto event = co_await events.next()) {
        if (const auto model = weak.lock())
            model->handleSystemActivity(*event);
    }
}

// Events other than the three tested, such as a change in power or heat, have no effect here.
void AppModel::handleSystemActivity(SystemActivityEvent event)
{
    // The library hides whenever the user steps away; an engaged lock stays as it is.
    if (event == SystemActivityEvent::willSleep || event == SystemActivityEvent::screensLocked
        || event == SystemActivityEvent::sessionResigned)
        appLock->lockNow();
}

} // namespace tavlo
