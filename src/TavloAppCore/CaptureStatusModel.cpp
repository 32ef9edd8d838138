/*
 * Carries out the user's capture commands as coroutines that move to the main executor before they
 * touch the model, wait for a service and then update what the views observe. The shown state is
 * computed from three records: the engine's last state, the privacy controller's last state and
 * the user's own pause, so a change to one of them is followed by recomputeState. Two background
 * tasks, for the end of a timed pause and for a skipped copy, are cancelled by replacing their
 * handles.
 */
#include "TavloAppCore/CaptureStatusModel.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/IgnoringFailure.h"
#include "TavloAppCore/BackupSchedule.h"
#include "TavloAppCore/MissingLink.h"
#include "TavloSettings/Preferences.h"
#include "TavloSystem/OwnWriteMarker.h"

#include <algorithm>
#include <coroutine>
#include <exception>
#include <variant>

namespace tavlo {
namespace {

const CaptureState running{CaptureState::Running{}};

bool isRunning(const CaptureState& state)
{
    return std::holds_alternative<CaptureState::Running>(state.state);
}

const CaptureState::Paused* pauseOf(const CaptureState& state)
{
    return std::get_if<CaptureState::Paused>(&state.state);
}

// Continues on the main executor; a preview has none and goes on where it is.
struct MainHop {
    MainExecutor* main;

    // A coroutine already on the main executor goes on without suspending, so togglePause calling
    // pause does not queue a second hop.
    bool await_ready() const noexcept { return main == nullptr || main->isCurrent(); }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        main->execute([handle] { handle.resume(); });
    }
    void await_resume() const noexcept { }
};

// The time from `now` until `until`, at least zero.
Duration timeUntil(Timestamp until, Timestamp now)
{
    // An end at 8,000 ms seen at 5,000 ms leaves 3,000 ms; seen at 9,000 ms it leaves 0.
    return Duration::milliseconds(std::max<std::int64_t>(0, until.milliseconds - now.milliseconds));
}

} // namespace

std::shared_ptr<CaptureStatusModel> CaptureStatusModel::preview(CaptureState state)
{
    return std::make_shared<CaptureStatusModel>(Private{}, std::nullopt, state, nullptr, nullptr, Links{});
}

std::shared_ptr<CaptureStatusModel> CaptureStatusModel::make(Services services, CaptureState initialState, MainExecutor& main,
                                                             ContinuousClock& clock, Links links)
{
    constexpr std::string_view owner = "The capture status model";
    // These five are checked before construction, so the methods use them without testing for
    // null. The pasteboard is not checked here because eraseHistory tests it before use.
    requireLink(services.capture, owner, "capture");
    requireLink(services.privacy, owner, "privacy");
    requireLink(services.maintenance, owner, "maintenance");
    requireLink(services.ledger, owner, "ledger");
    requireLink(services.time, owner, "time");
    return std::make_shared<CaptureStatusModel>(Private{}, std::move(services), initialState, &main, &clock, std::move(links));
}

// Members are initialised in the order the class declares them, so engineState_ must stay declared
// after services_, which it reads. `state` in the list means the parameter, not the observable.
CaptureStatusModel::CaptureStatusModel(Private, std::optional<Services> services, CaptureState state, MainExecutor* main,
                                       ContinuousClock* clock, Links links)
    : state(state), isStarted(!services), preferences(std::move(links.preferences)), activityLedger(std::move(links.activityLedger)),
      storageSpace(std::move(links.storageSpace)), onClipsDeleted(std::move(links.onClipsDeleted)),
      setTextOnly(std::move(links.setTextOnly)), setReadWhenAccessUndetermined(std::move(links.setReadWhenAccessUndetermined)),
      services_(std::move(services)), main_(main), clock_(clock), engineState_(services_ ? state : running)
{
}

Task<void> CaptureStatusModel::start()
{
    co_await MainHop{main_};
    if (!services_ || isStarted.get())
        co_return;
    // Set before the first wait, so a second start that comes in while this one is suspended
    // returns at the test above.
    isStarted.set(true);
    co_await services_->privacy->start();
    if (activityLedger)
        co_await activityLedger->recordStart();
    co_await services_->capture->start();
    // Both states are read again once everything runs, as the engine state given at construction
    // may be out of date by now.
    engineState_ = co_await services_->capture->state();
    policyState_ = co_await services_->privacy->checkTimedPause();
    recomputeState();
}

Task<void> CaptureStatusModel::stop()
{
    co_await MainHop{main_};
    // A preview keeps isStarted true, since it counts as started.
    if (services_)
        isStarted.set(false);
    ignoredCopyWatch_ = TaskHandle();
    if (!services_)
        co_return;
    // The engine stops before the controller, the reverse of the order in start.
    co_await services_->capture->stop();
    co_await services_->privacy->stop();
}

Task<void> CaptureStatusModel::togglePause()
{
    co_await MainHop{main_};
    // A blocked state is not a pause, so toggling while blocked records a pause; recomputeState
    // goes on showing the block.
    if (isPaused())
        co_await resume();
    else
        co_await pause(std::nullopt);
}

Task<void> CaptureStatusModel::pause(std::optional<Duration> duration)
{
    co_await MainHop{main_};
    if (!services_) {
        std::optional<Timestamp> until;
        // A preview has no time service, so the system clock gives the end. No timer is started,
        // so this pause does not end by itself.
        if (duration)
            until = SystemTimeSource().now().advancedSaturating(*duration);
        state.set(CaptureState{CaptureState::Paused{until, CaptureState::PauseReason::user}});
        co_return;
    }
    co_await services_->privacy->pause(duration);
    std::optional<Timestamp> until;
    if (duration)
        until = services_->time->now().advancedSaturating(*duration);
    // Recorded only after the controller has accepted the pause; if it throws, the earlier record
    // and timer stay as they were. The end is counted from the moment the controller answered.
    userPause_ = UserPause{until};
    recomputeState();
    scheduleResume(until);
}

void CaptureStatusModel::scheduleResume(std::optional<Timestamp> until)
{
    resumeTask_ = TaskHandle();
    if (!until)
        return;
    const Duration delay = timeUntil(*until, services_->time->now());
    // The task gets the clock and the end as arguments because it must not reach into the model
    // until it has locked the weak pointer.
    resumeTask_ = spawn(*main_, resumeWhenDue(weak_from_this(), clock_, delay, *until));
}

Task<void> CaptureStatusModel::resumeWhenDue(std::weak_ptr<CaptureStatusModel> weak, ContinuousClock* clock, Duration delay,
                                             Timestamp until)
{
    const bool slept = co_await clock->sleep(delay);
    (void)slept; // an interrupted sleep is no error; cancellation is tested next
    const bool cancelled = co_await isCancelled();
    if (cancelled)
        co_return;
    // Locked only after the sleep, so a waiting timer does not keep the model alive. If a 5-minute
    // pause from 10:00 is replaced at 10:02 by one of 30 minutes, a timer that still wakes for
    // 10:05 finds 10:32 recorded and leaves it alone.
    const std::shared_ptr<CaptureStatusModel> self = weak.lock();
    // A pause replaced meanwhile keeps its own timer.
    if (!self || !self->userPause_ || self->userPause_->until != until)
        co_return;
    // Without this, recomputeState would go on showing the user's pause even when the controller
    // reports running.
    self->userPause_.reset();
    self->policyState_ = co_await self->services_->privacy->checkTimedPause();
    self->recomputeState();
}

Task<void> CaptureStatusModel::pauseUntilAppQuits(AppIdentity app)
{
    co_await MainHop{main_};
    if (!services_) {
        state.set(CaptureState{CaptureState::Paused{std::nullopt, CaptureState::PauseReason::user}});
        co_return;
    }
    co_await services_->privacy->pauseUntilAppQuits(std::move(app));
    // This pause has no end time, so the timer of an earlier timed pause is dropped.
    resumeTask_ = TaskHandle();
    // The privacy controller's state stream reports when the application quit.
    userPause_ = UserPause{std::nullopt};
    // The record just made stays until resume, another pause, or applyPolicyState seeing the
    // controller go back to running.
    recomputeState();
}

Task<void> CaptureStatusModel::resume()
{
    co_await MainHop{main_};
    if (!services_) {
        state.set(running);
        co_return;
    }
    resumeTask_ = TaskHandle();
    co_await services_->privacy->resume();
    userPause_.reset();
    recomputeState();
    co_await services_->capture->pollNow();
}

Task<void> CaptureStatusModel::setIncognito(bool on)
{
    co_await MainHop{main_};
    if (!services_)
        co_return;
    co_await services_->privacy->setIncognito(on);
    // The controller's state is read back, not assumed from `on`. Turning incognito off leaves
    // userPause_ alone, so a pause the user asked for is still shown.
    policyState_ = co_await services_->privacy->checkTimedPause();
    recomputeState();
}

namespace {

const UserFacingIssue droppedSensitiveCopyIssue{UserFacingIssue::Code::sealedContentUnavailable, "sealingFailed"};

} // namespace

void CaptureStatusModel::noteDroppedSensitiveCopy()
{
    issue.set(droppedSensitiveCopyIssue);
}

void CaptureStatusModel::clearDroppedSensitiveCopy()
{
    // Another issue that has since taken its place, such as a failed erase, stays.
    if (saysDroppedSensitiveCopy())
        issue.set(std::nullopt);
}

bool CaptureStatusModel::saysDroppedSensitiveCopy() const
{
    return issue.get() == droppedSensitiveCopyIssue;
}

Task<void> CaptureStatusModel::ignoreNextCopy(bool on)
{
    co_await MainHop{main_};
    if (!services_) {
        isIgnoringNextCopy.set(on);
        co_return;
    }
    co_await services_->privacy->setSkipsNextCopy(on);
    // The flag shows what the controller answers, not what was asked for.
    const bool skips = co_await services_->privacy->skipsNextCopy();
    isIgnoringNextCopy.set(skips);
    // Dropping the old watch first keeps it to one watch at a time, however often the user
    // switches.
    ignoredCopyWatch_ = TaskHandle();
    if (skips)
        ignoredCopyWatch_ = spawn(*main_, watchSkippedCopy(weak_from_this(), clock_));
}

Task<void> CaptureStatusModel::watchSkippedCopy(std::weak_ptr<CaptureStatusModel> weak, ContinuousClock* clock)
{
    // Asks the controller once a second, so the flag can lag about a second behind the skipped
    // copy. The strong pointer lives only within one round, which lets the model go away during a
    // sleep.
    for (;;) {
        const bool cancelledBefore = co_await isCancelled();
        if (cancelledBefore)
            co_return;
        const bool slept = co_await clock->sleep(Duration::seconds(1));
        (void)slept;
        const bool cancelled = co_await isCancelled();
        if (cancelled)
            co_return;
        const std::shared_ptr<CaptureStatusModel> self = weak.lock();
        if (!self)
            co_return;
        const bool stillSkipping = co_await self->services_->privacy->skipsNextCopy();
        if (!stillSkipping) {
            self->isIgnoringNextCopy.set(false);
            co_return;
        }
    }
}

Task<ActionResult> CaptureStatusModel::eraseHistory(bool all)
{
    co_await MainHop{main_};
    if (!services_)
        co_return ActionResult::done();
    std::exception_ptr failure;
    try {
        if (all)
            co_await services_->privacy->wipeAll();
        else
            co_await services_->privacy->eraseUnprotected();
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed erase stops here: the backups and the clipboard stay as they were, and
    // onClipsDeleted is not called.
    if (failure) {
        UserFacingIssue failed = UserFacingIssue::classify(failure);
        issue.set(failed);
        co_return ActionResult::failed(std::move(failed));
    }
    // The schedule's keep and interval play no part, because removeAll keeps none.
    if (services_->backups)
        BackupSchedule::standard(*services_->backups).removeAll();
    // Writing an empty payload clears the clipboard. It needs the preference and a pasteboard, and
    // its failure does not change the result.
    if (preferences && preferences->clearClipboardOnErase.get() && services_->pasteboard) {
        try {
            PasteboardPayload nothing;
            const std::int64_t changeCount = co_await services_->pasteboard->write(std::move(nothing), OwnWriteMarker::standard);
            (void)changeCount;
        } catch (...) {
            ignoringFailure("clearing the clipboard is a courtesy; the erase itself succeeded", std::current_exception());
        }
    }
    if (onClipsDeleted)
        onClipsDeleted();
    co_return ActionResult::done();
}

Task<ActionResult> CaptureStatusModel::eraseUnprotectedHistory()
{
    return eraseHistory(false);
}

Task<void> CaptureStatusModel::forget(Duration duration)
{
    co_await MainHop{main_};
    if (!services_)
        co_return;
    std::optional<std::int64_t> forgotten;
    try {
        forgotten = co_await services_->privacy->forget(duration);
    } catch (...) {
        // After a failure lastForgottenCount keeps the number from the last forget that worked.
        issue.set(UserFacingIssue::classify(std::current_exception()));
        co_return;
    }
    lastForgottenCount.set(forgotten);
    // Called after a forget that worked, even when the count is zero.
    if (onClipsDeleted)
        onClipsDeleted();
}

Task<std::optional<std::int64_t>> CaptureStatusModel::countForgettable(Duration duration)
{
    co_await MainHop{main_};
    if (!services_)
        co_return std::nullopt;
    // Going back by the duration gives the start of the span: 10 minutes at 12:00 counts from
    // 11:50.
    const Timestamp since = services_->time->now().advancedSaturating(-duration);
    try {
        co_return co_await services_->maintenance->countErasable(since);
    } catch (...) {
        ignoringFailure("a count that cannot be taken is not shown", std::current_exception());
        co_return std::nullopt;
    }
}

Task<std::optional<std::int64_t>> CaptureStatusModel::countExpirable(RetentionPolicy policy)
{
    co_await MainHop{main_};
    if (!services_)
        co_return std::nullopt;
    // The preference replaces the caller's keepTagged; without preferences the caller's value
    // stands.
    if (preferences)
        policy.keepTagged = preferences->protectTaggedClips.get();
    try {
        co_return co_await services_->maintenance->countExpirable(services_->time->now(), std::move(policy));
    } catch (...) {
        ignoringFailure("a count that cannot be taken is not shown", std::current_exception());
        co_return std::nullopt;
    }
}

Task<void> CaptureStatusModel::refreshStatistics()
{
    co_await MainHop{main_};
    if (!services_)
        co_return;
    try {
        StoreStatistics loaded = co_await services_->maintenance->statistics();
        statistics.set(std::move(loaded));
    } catch (...) {
        // The statistics shown before stay in place when a reading fails.
        issue.set(UserFacingIssue::classify(std::current_exception()));
    }
}

Task<void> CaptureStatusModel::refreshDiskSpace()
{
    co_await MainHop{main_};
    if (!storageSpace)
        co_return;
    const std::optional<std::int64_t> available = co_await storageSpace->availableBytes();
    // When the free space cannot be read, the flag and the engine's mode stay as they were.
    if (!available)
        co_return;
    const bool low = StorageSpaceMonitoring::isLowOnSpace(*available);
    // `set` tells whether the value changed. A first check that finds enough space may change
    // nothing, so hasAppliedDiskState_ is what lets it through to the engine.
    const bool changed = isLowOnDisk.set(low);
    // The first check always hands the state to the engine; later ones only when it flips.
    if (!changed && hasAppliedDiskState_)
        co_return;
    // Set before the wait below, so a refresh that comes in meanwhile does not count as the first
    // one again.
    hasAppliedDiskState_ = true;
    if (setTextOnly)
        co_await setTextOnly(low);
}

std::optional<Duration> CaptureStatusModel::pauseRemaining(Timestamp now) const
{
    // pauseOf returns a pointer into its argument, so the state is held in a local that lives as
    // long as the pointer is used.
    const CaptureState shown = state.get();
    const CaptureState::Paused* paused = pauseOf(shown);
    // None covers both running and a pause without an end; isPaused tells them apart.
    if (!paused || !paused->until)
        return std::nullopt;
    return timeUntil(*paused->until, now);
}

bool CaptureStatusModel::isPaused() const
{
    return pauseOf(state.get()) != nullptr;
}

void CaptureStatusModel::applyEngineState(CaptureState engineState)
{
    engineState_ = engineState;
    recomputeState();
}

void CaptureStatusModel::applyPolicyState(CaptureState policyState)
{
    // Only the change to running ends the user's pause. Right after pause() the controller's last
    // known state may still be running, and a late running report must not undo the new pause;
    // once a paused report has come in, the next running one clears it.
    if (isRunning(policyState) && !isRunning(policyState_)) {
        userPause_.reset();
        resumeTask_ = TaskHandle();
    }
    policyState_ = policyState;
    recomputeState();
}

void CaptureStatusModel::recomputeState()
{
    if (std::holds_alternative<CaptureState::Blocked>(engineState_.state)) {
        state.set(engineState_);
        return;
    }
    // Comes before the user's record so that the controller's own reason and end are the ones
    // shown.
    if (pauseOf(policyState_)) {
        state.set(policyState_);
        return;
    }
    // Covers the time between the user's command and the controller's report of the pause.
    if (userPause_) {
        state.set(CaptureState{CaptureState::Paused{userPause_->until, CaptureState::PauseReason::user}});
        return;
    }
    // Neither the controller nor the user has a pause by now, so one in the engine's state is
    // shown as running.
    state.set(pauseOf(engineState_) ? running : engineState_);
}

} // namespace tavlo
