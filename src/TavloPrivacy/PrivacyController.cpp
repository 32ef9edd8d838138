// The privacy controller's construction, its decision for each copy, exclusions, the derived
// state, its life cycle and its timer.
#include "TavloPrivacy/PrivacyController.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Log/ErrorTypeName.h"
#include "TavloSupport/Log.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace tavlo {

std::shared_ptr<PrivacyController> PrivacyController::make(Services services, Executor& executor)
{
    return std::make_shared<PrivacyController>(Private{}, std::move(services), executor);
}

PrivacyController::PrivacyController(Private, Services services, Executor& executor)
    : services_(std::move(services)), executor_(executor), serial_(executor), logger_(Log::logger(Log::Category::privacy))
{
    assert(services_.store && services_.maintenance && services_.ledger && services_.profiles && services_.frontmost && services_.retention
           && services_.time && services_.ledgerRetention && services_.sleeper);
}

Task<CaptureDecision> PrivacyController::decide(std::optional<AppIdentity> source, Timestamp at)
{
    co_await serial_.schedule();
    co_await endTimedPauseIfDue(at);
    if (isPausedByUserOrIncognito())
        co_return CaptureDecision::skip(LedgerEntry::Kind::skippedPaused);

    // A copy without an application is nobody's ("Unknown app"): the window in front did not make
    // it, so its exclusion does not refuse it.
    if (source) {
        const bool excluded = co_await isExcluded(source->bundleID);
        if (excluded)
            co_return CaptureDecision::skip(LedgerEntry::Kind::skippedExcludedApp);
    }

    // The lookups above let other calls run: a pause or incognito may have begun meanwhile.
    if (isPausedByUserOrIncognito())
        co_return CaptureDecision::skip(LedgerEntry::Kind::skippedPaused);
    // An excluded application was tested first, so the flag is spent only on a copy that would
    // otherwise have been captured.
    if (skipsNextCopy_) {
        skipsNextCopy_ = false;
        mirrorDecisionState();
        logger_.info("Skipped one copy (ignore next copy)");
        co_return CaptureDecision::skip(LedgerEntry::Kind::skippedPaused);
    }
    co_return CaptureDecision::capture();
}

Task<bool> PrivacyController::isExcluded(std::string bundleID)
{
    std::optional<AppProfile> profile;
    try {
        profile = co_await services_.profiles->profile(bundleID);
    } catch (...) {
        logger_.error("Profile lookup failed: {}", publicValue(currentErrorTypeName()));
        const auto known = knownExclusions_.find(bundleID);
        co_return known != knownExclusions_.end() && known->second;
    }
    const bool excluded = profile && profile->captureExcluded;
    if (std::exchange(knownExclusions_[bundleID], excluded) != excluded)
        mirrorDecisionState();
    co_return excluded;
}

Task<void> PrivacyController::loadExclusions()
{
    std::vector<AppProfile> profiles;
    try {
        profiles = co_await services_.profiles->profiles();
    } catch (...) {
        logger_.error("Loading profiles failed: {}", publicValue(currentErrorTypeName()));
        co_return;
    }
    // Of two profiles of one application, the later one in the list wins.
    knownExclusions_.clear();
    for (const AppProfile& profile : profiles)
        knownExclusions_[profile.bundleID] = profile.captureExcluded;
    mirrorDecisionState();
}

bool PrivacyController::wouldCapture(const CreditedSource& source) const
{
    const DecisionMirror mirror = decisionMirror_.withLock([](const DecisionMirror& shared) { return shared; });
    if (mirror.refusesEveryCopy)
        return false;
    if (mirror.excluded.empty())
        return true;
    const std::optional<AppIdentity> app = source();
    return !(app && mirror.excluded.contains(app->bundleID));
}

void PrivacyController::mirrorDecisionState()
{
    DecisionMirror mirror{.refusesEveryCopy = isPausedByUserOrIncognito() || skipsNextCopy_};
    for (const auto& [bundleID, excluded] : knownExclusions_)
        if (excluded)
            mirror.excluded.insert(bundleID);
    decisionMirror_.withLock([&](DecisionMirror& shared) { shared = std::move(mirror); });
}

Task<void> PrivacyController::reloadProfiles()
{
    co_await serial_.schedule();
    co_await loadExclusions();
    co_await frontApplicationChanged(co_await services_.frontmost->current());
}

Task<void> PrivacyController::frontApplicationChanged(std::optional<AppIdentity> app)
{
    co_await serial_.schedule();
    bool excluded = false;
    if (app)
        excluded = co_await isExcluded(app->bundleID);
    excludedAppIsFrontmost_ = excluded;
    publishState();
}

CaptureState PrivacyController::derivedState() const
{
    if (userPause_)
        return CaptureState{CaptureState::Paused{userPause_->until, CaptureState::PauseReason::user}};
    if (incognito_)
        return CaptureState{CaptureState::Paused{std::nullopt, CaptureState::PauseReason::incognito}};
    if (excludedAppIsFrontmost_)
        return CaptureState{CaptureState::Paused{std::nullopt, CaptureState::PauseReason::excludedAppFrontmost}};
    return CaptureState{CaptureState::Running{}};
}

void PrivacyController::publishState()
{
    mirrorDecisionState();
    broadcaster_.publish(derivedState());
}

AsyncStream<CaptureState> PrivacyController::stateChanges()
{
    return broadcaster_.stream();
}

Task<CaptureState> PrivacyController::checkTimedPause()
{
    co_await serial_.schedule();
    co_await endTimedPauseIfDue(services_.time->now());
    co_return derivedState();
}

Task<void> PrivacyController::record(const PrivacyLedgerDetail& detail, Timestamp at, std::optional<std::string> appBundleID,
                                     std::optional<ClipID> clip)
{
    // Not a coroutine: the entry is handed to the ledger within this call.
    return services_.ledger->append(LedgerEntry{detail.kind(), at, std::move(clip), std::move(appBundleID), detail.rawValue()});
}

Task<void> PrivacyController::start()
{
    co_await serial_.schedule();
    if (isStarted_)
        co_return;
    isStarted_ = true;
    // The streams are taken here, so no change after start is missed while the tasks get going.
    observers_.push_back(spawn(executor_, observeClipChanges(weak_from_this(), services_.store->changes())));
    observers_.push_back(spawn(executor_, observeFrontApplication(weak_from_this(), services_.frontmost->changes())));

    co_await loadExclusions();
    co_await frontApplicationChanged(co_await services_.frontmost->current());
    nextScheduledRetention_ = services_.time->now().advancedSaturating(retentionInterval);
    // Not awaited: at a million clips the first pass after a long absence deletes thousands of
    // clips and gives back their pages, minutes of background work that capture and the launch
    // must not wait for. Passes still run one after another.
    spawnDetached(serial_, retentionInBackground(shared_from_this(), true));
    rescheduleTimer();
    logger_.info("Privacy controller started");
}

Task<void> PrivacyController::stop()
{
    co_await serial_.schedule();
    if (!isStarted_)
        co_return;
    isStarted_ = false;
    observers_.clear();
    timer_ = TaskHandle();
    nextScheduledRetention_.reset();
    liveClipCount_.reset();
}

Task<void> PrivacyController::observeClipChanges(std::weak_ptr<PrivacyController> weak, AsyncStream<ClipChange> changes)
{
    while (auto change = co_await changes.next()) {
        const std::shared_ptr<PrivacyController> self = weak.lock();
        if (!self)
            co_return;
        co_await self->handleClipChange(std::move(*change));
    }
}

Task<void> PrivacyController::observeFrontApplication(std::weak_ptr<PrivacyController> weak,
                                                      AsyncStream<std::optional<AppIdentity>> changes)
{
    while (auto app = co_await changes.next()) {
        const std::shared_ptr<PrivacyController> self = weak.lock();
        if (!self)
            co_return;
        co_await self->frontApplicationChanged(std::move(*app));
    }
}

void PrivacyController::rescheduleTimer()
{
    timer_ = TaskHandle();
    if (!isStarted_)
        return;
    std::optional<Timestamp> deadline = nextScheduledRetention_;
    if (userPause_ && userPause_->until)
        deadline = deadline ? std::min(*deadline, *userPause_->until) : *userPause_->until;
    if (!deadline)
        return;
    // In attoseconds, where the difference of any two 64-bit millisecond times fits.
    const Duration untilDeadline =
        Duration::milliseconds(deadline->milliseconds) - Duration::milliseconds(services_.time->now().milliseconds);
    const Duration delay = std::clamp(untilDeadline, Duration::zero(), maximumTimerDelay);
    timer_ = spawn(executor_, runTimer(weak_from_this(), services_.sleeper, delay, ++timerGeneration_));
}

Task<void> PrivacyController::runTimer(std::weak_ptr<PrivacyController> weak, std::shared_ptr<PrivacySleeper> sleeper, Duration delay,
                                       std::int64_t generation)
{
    bool slept = true;
    try {
        co_await sleeper->sleep(delay);
    } catch (...) {
        slept = false;
        ignoringFailure("a newer arm or stop replaced this timer", std::current_exception());
    }
    if (!slept)
        co_return;
    if (const std::shared_ptr<PrivacyController> self = weak.lock())
        co_await self->timerFired(generation);
}

Task<void> PrivacyController::timerFired(std::int64_t generation)
{
    co_await serial_.schedule();
    if (generation != timerGeneration_)
        co_return;
    timer_.detach(); // this is the running timer: cleared, not cancelled
    const Timestamp now = services_.time->now();
    co_await endTimedPauseIfDue(now);
    if (!nextScheduledRetention_ || now < *nextScheduledRetention_) {
        rescheduleTimer();
        co_return;
    }
    nextScheduledRetention_ = now.advancedSaturating(retentionInterval);
    co_await runRetentionNow(true);
    rescheduleTimer();
}

Task<bool> PrivacyController::incognito()
{
    co_await serial_.schedule();
    co_return incognito_;
}

} // namespace tavlo
