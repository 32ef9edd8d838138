// The privacy states the user sets: pauses (timed, without end, until an application quits),
// resuming, incognito and skipping the next copy, each recorded in the activity ledger.
#include "TavloPrivacy/PrivacyController.h"

namespace tavlo {

// Replacing the pause also drops the previous quit watcher and raises the generation, so a watcher
// still on its way can tell that its pause is gone. The new generation is returned for
// pauseUntilAppQuits() to hand to its watcher.
std::int64_t PrivacyController::setUserPause(std::optional<UserPause> pause)
{
    quitWatcher_ = TaskHandle();
    userPause_ = std::move(pause);
    return ++pauseGeneration_;
}

Task<void> PrivacyController::pause(std::optional<Duration> duration)
{
    co_await serial_.schedule();
    // A zero or negative duration changes and records nothing; no duration at all means a pause
    // without end.
    if (duration && *duration <= Duration::zero())
        co_return;
    const Timestamp now = services_.time->now();
    setUserPause(duration ? UserPause{now.advancedSaturating(*duration), std::nullopt} : UserPause{});
    publishState();
    rescheduleTimer();
    logger_.info("Capture paused");
    co_await record(PrivacyLedgerDetail::Paused{duration}, now);
}

Task<void> PrivacyController::pauseUntilAppQuits(AppIdentity app)
{
    co_await serial_.schedule();
    // Taken before the pause is set, so a quit that comes at once is not missed.
    AsyncStream<AppIdentity> terminations = services_.frontmost->terminations();
    const Timestamp now = services_.time->now();
    const std::int64_t generation = setUserPause(UserPause{std::nullopt, app.bundleID});
    quitWatcher_ = spawn(executor_, watchForQuit(weak_from_this(), std::move(terminations), app.bundleID, generation));
    publishState();
    rescheduleTimer();
    logger_.info("Capture paused until an app quits");
    co_await record(PrivacyLedgerDetail::PausedUntilQuit{}, now, app.bundleID);
}

// Holds the controller only weakly while waiting, so a pending pause does not keep it alive. Quits
// of other applications are passed over; the first match ends the watch.
Task<void> PrivacyController::watchForQuit(std::weak_ptr<PrivacyController> weak, AsyncStream<AppIdentity> terminations,
                                           std::string bundleID, std::int64_t generation)
{
    while (auto quit = co_await terminations.next()) {
        if (quit->bundleID != bundleID)
            continue;
        if (const std::shared_ptr<PrivacyController> self = weak.lock())
            co_await self->watchedAppQuit(bundleID, generation);
        co_return;
    }
}

Task<void> PrivacyController::watchedAppQuit(std::string bundleID, std::int64_t generation)
{
    co_await serial_.schedule();
    // The user may have resumed or paused anew before this turn came. Pausing again for the same
    // application leaves the identifier equal, so the generation decides: a watcher started with 4
    // that finds 5 does nothing.
    if (generation != pauseGeneration_ || !userPause_ || userPause_->untilQuitOf != bundleID)
        co_return;
    quitWatcher_.detach(); // this is the running watcher: cleared, not cancelled
    setUserPause(std::nullopt);
    publishState();
    rescheduleTimer();
    logger_.info("Watched app quit, capture resumed");
    co_await record(PrivacyLedgerDetail::ResumedAfterQuit{}, services_.time->now(), bundleID);
}

Task<void> PrivacyController::endTimedPauseIfDue(Timestamp now)
{
    // Does not hop to serial_ itself, so the caller must already run there. A pause until 10:10
    // ends when `now` is exactly 10:10; noticed at 10:12, it is still recorded at 10:10.
    if (!userPause_ || !userPause_->until || now < *userPause_->until)
        co_return;
    // Recorded at the pause's end, not at the moment the end was noticed.
    const Timestamp end = *userPause_->until;
    setUserPause(std::nullopt);
    publishState();
    rescheduleTimer();
    logger_.info("Timed pause ended, capture resumed");
    co_await record(PrivacyLedgerDetail::ResumedAutomatically{}, end);
}

Task<void> PrivacyController::resume()
{
    co_await serial_.schedule();
    if (!isPausedByUserOrIncognito())
        co_return;
    // Both are read before they are cleared, because they decide what is recorded: a pause and
    // incognito ended together give two entries with the same time.
    const bool wasPaused = userPause_.has_value();
    const bool wasIncognito = incognito_;
    setUserPause(std::nullopt);
    incognito_ = false;
    publishState();
    rescheduleTimer();
    logger_.info("Capture resumed");
    const Timestamp now = services_.time->now();
    if (wasPaused)
        co_await record(PrivacyLedgerDetail::ResumedByUser{}, now);
    if (wasIncognito)
        co_await record(PrivacyLedgerDetail::IncognitoOff{}, now);
}

Task<void> PrivacyController::setIncognito(bool on)
{
    co_await serial_.schedule();
    // Setting the value it already has publishes and records nothing. A user pause is left as it
    // is.
    if (on == incognito_)
        co_return;
    incognito_ = on;
    publishState();
    logger_.info("Incognito {}", publicValue(on ? "on" : "off"));
    co_await record(on ? PrivacyLedgerDetail(PrivacyLedgerDetail::IncognitoOn{}) : PrivacyLedgerDetail(PrivacyLedgerDetail::IncognitoOff{}),
                    services_.time->now());
}

Task<void> PrivacyController::setSkipsNextCopy(bool skips)
{
    co_await serial_.schedule();
    // Unlike the other setters here, this one records no ledger entry.
    skipsNextCopy_ = skips;
    mirrorDecisionState();
}

Task<bool> PrivacyController::skipsNextCopy()
{
    co_await serial_.schedule();
    co_return skipsNextCopy_;
}

} // namespace tavlo
