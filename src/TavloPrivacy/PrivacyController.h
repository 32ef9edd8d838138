// The privacy controller: the capture engine's capture policy and the owner of the user's privacy
// states (a pause for a time, without end or until an application quits; incognito; skipping the
// next copy; applications whose profile excludes them from capture). It also forgets, wipes and
// erases history on request, keeps the history within the retention settings, gives the clips of
// an application the expiry its profile asks for, and records every privacy step in the activity
// ledger with a detail text of PrivacyLedgerDetail.
//
// A serialised service: every operation hops onto the controller's own serial executor and its
// state is touched only there, but each store call, profile lookup or ledger append is a point
// where other operations may run, so `decide` tests the pause again after its lookups. The tasks
// that outlive a call (the clip-change and front-application observers, the one timer, the one
// quit watcher) run on the executor the controller was made with and hold the controller weakly,
// ending once it is gone; each hops onto the serial executor only while it holds the controller.
// A retention pass holds the controller until it ends. Make controllers with `make`.
//
// The timer sleeps until the earlier of a timed pause's end and the next retention pass (hourly),
// at most 15 minutes at a time; it and the quit watcher carry generation numbers and act only
// while theirs is current. Retention passes run one after another in the order asked, never
// overlapping. Times are 64-bit milliseconds and every sum of a time and a duration saturates: a
// pause whose end lies beyond the range never ends by itself, and a window to forget that reaches
// before the range forgets the whole history.
//
// Capture is never blocked because the profile store failed: a failed lookup is answered from the
// last known exclusion of that application, or "not excluded". Deletions the user asked for pass
// the stores' failures to the caller unchanged; background work logs them (category "privacy")
// and carries on.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/JoinableTask.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Log/Logger.h"
#include "TavloDomain/ClipChange.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloDomain/PrivacyControlling.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloDomain/RetentionPolicy.h"
#include "TavloDomain/StoreMaintenance.h"
#include "TavloDomain/ThumbnailProviding.h"
#include "TavloPrivacy/PrivacyLedgerDetail.h"
#include "TavloPrivacy/PrivacySleeper.h"
#include "TavloPrivacy/StateBroadcaster.h"
#include "TavloPrivacy/UserPause.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/FrontmostAppTracking.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

class PrivacyController final : public PrivacyControlling, public std::enable_shared_from_this<PrivacyController> {
    struct Private { };

public:
    // The period of retention passes, and the delay of the first periodic pass after `start`.
    static constexpr Duration retentionInterval = Duration::seconds(3600);
    // The longest single sleep of the timer.
    static constexpr Duration maximumTimerDelay = Duration::seconds(900);
    // How long ledger entries stay unless the user chose otherwise: 30 days.
    static constexpr Duration defaultLedgerRetention = Duration::seconds(2'592'000);
    // How many clips one pass of wiping the whole history deletes.
    static constexpr std::int64_t wipeBatchSize = 500;

    // The current retention settings, asked afresh at every pass and for every inserted clip.
    using RetentionSource = std::function<Task<RetentionPolicy>()>;
    // How long ledger entries stay; none keeps them for ever.
    using LedgerRetentionSource = std::function<Task<std::optional<Duration>>()>;

    struct Services {
        std::shared_ptr<ClipStore> store;
        std::shared_ptr<StoreMaintenance> maintenance;
        std::shared_ptr<LedgerStore> ledger;
        std::shared_ptr<ProfileStore> profiles;
        std::shared_ptr<FrontmostAppTracking> frontmost;
        RetentionSource retention;
        std::shared_ptr<const TimeSource> time;
        std::shared_ptr<ThumbnailProviding> thumbnails; // may be null: thumbnails are then left alone
        LedgerRetentionSource ledgerRetention;
        std::shared_ptr<PrivacySleeper> sleeper;
    };

    // Nothing runs until `start`. The serial executor and the controller's tasks run on `executor`,
    // which must outlive the controller.
    static std::shared_ptr<PrivacyController> make(Services services, Executor& executor);
    PrivacyController(Private, Services services, Executor& executor);

    // CapturePolicy
    Task<CaptureDecision> decide(std::optional<AppIdentity> source, Timestamp at) override;
    bool wouldCapture(const CreditedSource& source) const override;

    // PrivacyControlling
    // Observes clip changes and the front application, loads the exclusions, publishes the state,
    // starts a first retention pass without waiting for it and arms the timer. Does nothing while
    // started.
    Task<void> start() override;
    // Ends the observers and the timer; pauses, incognito, a quit watcher and a running retention
    // pass are left alone, and a later start arms the timer again.
    Task<void> stop() override;
    Task<CaptureState> checkTimedPause() override;
    AsyncStream<CaptureState> stateChanges() override;
    Task<void> reloadProfiles() override;
    // A duration that is not positive changes nothing. Replaces any pause; incognito stays.
    Task<void> pause(std::optional<Duration> duration) override;
    Task<void> pauseUntilAppQuits(AppIdentity app) override;
    Task<void> resume() override;
    Task<void> setIncognito(bool on) override;
    Task<void> setSkipsNextCopy(bool skips) override;
    Task<bool> skipsNextCopy() override;
    Task<std::int64_t> forget(Duration window) override;
    // Deletes the newest clips in passes of `wipeBatchSize` until none is left; PrivacyError when a
    // pass finds the very clips the pass before deleted. Passes done before a failure stay done,
    // and a wipe that fails records nothing.
    Task<std::int64_t> wipeAll() override;
    Task<std::int64_t> eraseUnprotected() override;
    Task<void> runRetention() override;

    Task<bool> incognito();

private:
    // The state the privacy side gives capture: the user's pause, then incognito, then an excluded
    // application in front, else running.
    CaptureState derivedState() const;
    bool isPausedByUserOrIncognito() const { return userPause_.has_value() || incognito_; }
    void publishState();
    // Hands what decide would answer without a lookup to wouldCapture; after every change of the
    // pause, incognito, the skip-next flag or the known exclusions.
    void mirrorDecisionState();
    // Replaces the pause, ending any quit watcher; gives the new pause generation.
    std::int64_t setUserPause(std::optional<UserPause> pause);
    Task<void> endTimedPauseIfDue(Timestamp now);
    Task<bool> isExcluded(std::string bundleID);
    Task<void> loadExclusions();
    Task<void> frontApplicationChanged(std::optional<AppIdentity> app);
    Task<void> watchedAppQuit(std::string bundleID, std::int64_t generation);
    void rescheduleTimer();
    Task<void> timerFired(std::int64_t generation);
    // Appends one ledger entry carrying the detail, of the detail's kind.
    Task<void> record(const PrivacyLedgerDetail& detail, Timestamp at, std::optional<std::string> appBundleID = std::nullopt,
                      std::optional<ClipID> clip = std::nullopt);

    // Frees what deleted clips left behind: unused blobs, orphaned thumbnails, free pages.
    Task<void> cleanUpAfterDeletion();

    // A pass started by `start`, the timer or too many clips: its failure is logged, not thrown.
    Task<void> runRetentionNow(bool resettingCount);
    Task<void> retentionSweep();
    Task<void> handleClipChange(ClipChange change);
    Task<void> applyPerAppExpiry(ClipSummary summary);
    Task<void> noteInsertedClip();

    // The long-lived tasks; each holds the controller weakly.
    static Task<void> observeClipChanges(std::weak_ptr<PrivacyController> weak, AsyncStream<ClipChange> changes);
    static Task<void> observeFrontApplication(std::weak_ptr<PrivacyController> weak, AsyncStream<std::optional<AppIdentity>> changes);
    static Task<void> watchForQuit(std::weak_ptr<PrivacyController> weak, AsyncStream<AppIdentity> terminations, std::string bundleID,
                                   std::int64_t generation);
    static Task<void> runTimer(std::weak_ptr<PrivacyController> weak, std::shared_ptr<PrivacySleeper> sleeper, Duration delay,
                               std::int64_t generation);
    // One retention pass after the one before it has ended, whatever its outcome; keeps the pass's
    // failure for whoever asked for it.
    static Task<void> retentionPass(std::shared_ptr<PrivacyController> self, std::optional<JoinableTask> previous,
                                    std::shared_ptr<std::exception_ptr> failure);
    // A pass that nobody waits for: the first after `start`, or one for too many clips.
    static Task<void> retentionInBackground(std::shared_ptr<PrivacyController> self, bool resettingCount);

    const Services services_;
    Executor& executor_;
    SerialExecutor serial_;
    const Logger logger_;
    privacy::StateBroadcaster broadcaster_;

    // Touched only on `serial_`.
    std::optional<UserPause> userPause_;
    bool incognito_ = false;
    bool skipsNextCopy_ = false;
    bool excludedAppIsFrontmost_ = false;
    std::unordered_map<std::string, bool> knownExclusions_; // the fallback when a lookup fails
    bool isStarted_ = false;
    std::vector<TaskHandle> observers_; // clip changes, then the front application
    TaskHandle timer_;
    std::int64_t timerGeneration_ = 0;
    TaskHandle quitWatcher_;
    std::int64_t pauseGeneration_ = 0;
    std::optional<Timestamp> nextScheduledRetention_;
    std::optional<JoinableTask> retentionRun_; // the latest pass asked for
    std::int64_t retentionRunsInFlight_ = 0;
    std::optional<std::int64_t> liveClipCount_; // none: the next inserted clip reads the statistics

    // What wouldCapture reads on other threads; written only on `serial_`.
    struct DecisionMirror {
        bool refusesEveryCopy = false;
        std::set<std::string> excluded;
    };
    Locked<DecisionMirror> decisionMirror_;
};

} // namespace tavlo
