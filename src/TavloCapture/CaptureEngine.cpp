// The capture engine's construction, its life cycle, the state it publishes from the pasteboard
// access, the suspensions that follow sleep, screen lock and the user session, the listeners that
// feed them, a new configuration, and the diagnostics.
#include "TavloCapture/CaptureEngine.h"

#include "TavloCapture/DispatchPollScheduler.h"
#include "TavloSupport/Log.h"

#include <algorithm>
#include <cassert>

namespace tavlo {

std::shared_ptr<CaptureEngine> CaptureEngine::make(Services services, CaptureConfiguration configuration, Executor& executor,
                                                   Options options)
{
    return std::make_shared<CaptureEngine>(Private{}, std::move(services), std::move(configuration), executor, std::move(options));
}

CaptureEngine::CaptureEngine(Private, Services services, CaptureConfiguration configuration, Executor& executor, Options options)
    : services_(std::move(services)), executor_(executor), serial_(executor), logger_(Log::logger(Log::Category::capture)),
      scheduler_(options.scheduler ? std::move(options.scheduler) : std::make_shared<DispatchPollScheduler>()),
      installedApps_(options.installedApps ? std::move(options.installedApps) : std::make_shared<InstalledApps>()),
      configuration_(std::move(configuration))
{
    assert(services_.pasteboard && services_.frontmost && services_.windowContext && services_.activity && services_.classifier
           && services_.store && services_.policy && services_.ledger && services_.ownWrites && services_.time);
}

std::string_view CaptureEngine::caseName(Suspension suspension)
{
    switch (suspension) {
    case Suspension::asleep:
        return "asleep";
    case Suspension::screenLocked:
        return "screenLocked";
    case Suspension::sessionInactive:
        return "sessionInactive";
    }
    assert(false && "unknown suspension");
    return "asleep";
}

std::optional<std::string> CaptureEngine::bundleIDOf(const std::optional<AppIdentity>& app)
{
    if (!app)
        return std::nullopt;
    return app->bundleID;
}

bool CaptureEngine::readsUnder(PasteboardAccessState access) const
{
    switch (access) {
    case PasteboardAccessState::allowed:
    case PasteboardAccessState::unknown:
        return true;
    case PasteboardAccessState::notYetAsked:
        return configuration_.readWhenAccessUndetermined;
    case PasteboardAccessState::ask:
    case PasteboardAccessState::denied:
        return false;
    }
    return false;
}

CaptureState CaptureEngine::derivedState() const
{
    if (readsUnder(access_))
        return CaptureState{CaptureState::Running{}};
    return CaptureState{CaptureState::Blocked{access_}};
}

void CaptureEngine::publishStateIfChanged()
{
    const CaptureState state = derivedState();
    if (state == currentState_)
        return;
    currentState_ = state;
    broadcaster_.publish(state);
}

Task<void> CaptureEngine::start()
{
    co_await serial_.schedule();
    if (isStarted_)
        co_return;
    // Set before the first await, so a second start during it returns at once.
    isStarted_ = true;
    scheduler_->setHandler([weak = weak_from_this()] { return pollFromTimer(weak); });

    listeners_.clear();
    listeners_.push_back(spawn(executor_, listenToActivity(weak_from_this(), services_.activity->events())));
    listeners_.push_back(spawn(executor_, listenToFrontApplication(weak_from_this(), services_.frontmost->changes())));

    // What is on the pasteboard at start counts as seen.
    const std::int64_t count = co_await services_.pasteboard->changeCount();
    lastSeenChangeCount_ = count;
    co_await refreshAccess();
    scheduleNextPoll();
}

Task<void> CaptureEngine::stop()
{
    co_await serial_.schedule();
    if (!isStarted_)
        co_return;
    isStarted_ = false;
    scheduleNextPoll(); // parks the timer and ends the reads on notice
    listeners_.clear();
    suspensions_.clear();
    // Stored concealed clips stay tracked: a later purge deletes them.
    concealed_.clear();
    // A pass under way ends after the change it is handling; nothing is stored once the stop
    // returns, so that the application can close the library and end.
    if (isPolling_) {
        AsyncStream<bool> ends = passEnded_.subscribe();
        co_await ends.next();
    }
}

Task<CaptureState> CaptureEngine::state()
{
    co_await serial_.schedule();
    co_return currentState_;
}

AsyncStream<CaptureState> CaptureEngine::stateChanges()
{
    return broadcaster_.stream();
}

AsyncStream<SkippedCopy> CaptureEngine::skippedCopies()
{
    return skippedBroadcaster_.stream();
}

AsyncStream<CopyMerge> CaptureEngine::copyMerges()
{
    return mergeBroadcaster_.stream();
}

AsyncStream<DroppedSensitiveCopy> CaptureEngine::droppedSensitiveCopies()
{
    return droppedBroadcaster_.stream();
}

Task<void> CaptureEngine::setLowOnDisk(bool low)
{
    co_await serial_.schedule();
    noticeRulesChanged_ = noticeRulesChanged_ || low != isLowOnDisk_;
    isLowOnDisk_ = low;
}

Task<void> CaptureEngine::setReadsWhenAccessUndetermined(bool reads)
{
    co_await serial_.schedule();
    if (reads == configuration_.readWhenAccessUndetermined)
        co_return;
    configuration_.readWhenAccessUndetermined = reads;
    publishStateIfChanged();
    // The new state's cadence takes effect at once.
    if (isStarted_ && !isPolling_)
        scheduleNextPoll();
}

Task<void> CaptureEngine::refreshAccess()
{
    co_await serial_.schedule();
    const PasteboardAccessState fresh = co_await services_.pasteboard->accessState();
    const Timestamp now = services_.time->now();
    const bool firstCheck = !accessCheckedAt_.has_value();
    accessCheckedAt_ = now;
    if (fresh == access_)
        co_return;
    access_ = fresh;
    if (readsUnder(fresh))
        missed_ = MissedCopies{};
    if (!firstCheck) {
        Task<void> recording = services_.ledger->append(LedgerEntry{LedgerEntry::Kind::permissionChanged, now, std::nullopt, std::nullopt,
                                                                    "pasteboard:" + std::string(tavlo::caseName(fresh))});
        co_await recording;
    }
    publishStateIfChanged();
}

Task<void> CaptureEngine::update(CaptureConfiguration configuration)
{
    co_await serial_.schedule();
    configuration_ = std::move(configuration);
    noticeRulesChanged_ = true;
    // A longer keep time leaves the times of copies already kept as they were.
    if (configuration_.keepConcealedInMemory <= Duration::zero())
        dropAllConcealed();
    publishStateIfChanged();
    if (isStarted_ && !isPolling_)
        scheduleNextPoll();
}

void CaptureEngine::dropAllConcealed()
{
    concealed_.clear();
    std::vector<ClipID> stored;
    stored.reserve(storedConcealed_.size());
    for (const auto& [clip, deletion] : storedConcealed_)
        stored.push_back(clip);
    deleteStoredConcealed(std::move(stored));
}

Task<void> CaptureEngine::handleActivityEvent(SystemActivityEvent event)
{
    co_await serial_.schedule();
    // Events that arrive while stopped are ignored, so no suspension outlives a stop.
    if (!isStarted_)
        co_return;
    switch (event) {
    case SystemActivityEvent::willSleep:
    case SystemActivityEvent::screensLocked:
        // Concealed copies never outlive the user's presence at the machine.
        suspensions_.insert(event == SystemActivityEvent::willSleep ? Suspension::asleep : Suspension::screenLocked);
        dropAllConcealed();
        scheduleNextPoll(); // parks the timer and ends the reads on notice
        co_return;
    case SystemActivityEvent::sessionResigned:
        suspensions_.insert(Suspension::sessionInactive);
        scheduleNextPoll();
        co_return;
    case SystemActivityEvent::didWake:
    case SystemActivityEvent::screensUnlocked:
    case SystemActivityEvent::sessionBecameActive: {
        const Suspension ended = event == SystemActivityEvent::didWake ? Suspension::asleep
            : event == SystemActivityEvent::screensUnlocked            ? Suspension::screenLocked
                                                                       : Suspension::sessionInactive;
        suspensions_.erase(ended);
        // One look at the pasteboard even while another suspension stays; the pass parks the
        // timer again at its end.
        co_await poll(true);
        co_return;
    }
    case SystemActivityEvent::powerStateChanged:
        // A running pass re-arms at its end; otherwise a change of low power applies at once.
        if (!isPolling_)
            scheduleNextPoll();
        co_return;
    }
}

Task<void> CaptureEngine::listenToActivity(std::weak_ptr<CaptureEngine> weak, AsyncStream<SystemActivityEvent> events)
{
    while (auto event = co_await events.next()) {
        const std::shared_ptr<CaptureEngine> self = weak.lock();
        if (!self)
            co_return;
        co_await self->handleActivityEvent(*event);
    }
}

Task<void> CaptureEngine::listenToFrontApplication(std::weak_ptr<CaptureEngine> weak, AsyncStream<std::optional<AppIdentity>> changes)
{
    // The new application itself is not used: its arrival only makes the engine look at once.
    while (auto change = co_await changes.next()) {
        const std::shared_ptr<CaptureEngine> self = weak.lock();
        if (!self)
            co_return;
        co_await self->poll(true);
    }
}

Task<void> CaptureEngine::pollFromTimer(std::weak_ptr<CaptureEngine> weak)
{
    if (const std::shared_ptr<CaptureEngine> self = weak.lock())
        co_await self->poll(false);
}

Task<MissedCopies> CaptureEngine::missedCopies()
{
    co_await serial_.schedule();
    co_return missed_;
}

Task<CaptureDiagnostics> CaptureEngine::diagnostics()
{
    co_await serial_.schedule();
    std::vector<std::string> suspensions;
    for (const Suspension suspension : suspensions_)
        suspensions.emplace_back(caseName(suspension));
    std::sort(suspensions.begin(), suspensions.end());
    co_return CaptureDiagnostics{
        .isStarted = isStarted_,
        .state = currentState_,
        .access = access_,
        .readsWhenAccessUndetermined = configuration_.readWhenAccessUndetermined,
        .suspensions = std::move(suspensions),
        .lastPollAt = lastPollAt_,
        .lastChangeAt = lastChangeAt_,
        .lastCaptureAt = lastCaptureAt_,
        .missedCopies = missed_.count,
        .droppedSensitiveCopies = droppedSensitive_,
    };
}

} // namespace tavlo
