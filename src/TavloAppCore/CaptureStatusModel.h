// The main-thread model behind everything the user sees and does about capture as a whole: whether
// it runs, is paused (by the user, by incognito, for an excluded application in front) or blocked;
// pausing for a while or until an application quits, resuming; skipping the next copy; forgetting
// the last minutes and erasing history; the store's size; and the low-disk state that switches
// capture to text only.
//
// It owns no capture logic: the capture engine captures and the privacy controller holds every
// rule of pausing, skipping and deleting. The model forwards the user's commands to them, keeps its
// own record of a pause the user asked for, and merges the engine's state, the privacy
// controller's state and that record into the one `state` the views show (`recomputeState`).
//
// Confined to the main executor; the public observables are written only by the model (equal
// writes stay silent, except `statistics`, which announces every reading). Its timer tasks (the
// end of a timed pause, the watch for a skipped copy) run on the main executor, sleep on the
// continuous clock and hold the model weakly. Without services (a preview) every operation sets the
// state directly or does nothing. Failures of erase, forget and statistics become `issue`.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/ActivityLedger.h"
#include "TavloAppCore/NotifyingValue.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TavloDomain/CaptureControlling.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloDomain/PrivacyControlling.h"
#include "TavloDomain/StorageSpaceMonitoring.h"
#include "TavloDomain/StoreMaintenance.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/PasteboardAccessing.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

class Preferences;

class CaptureStatusModel final : public std::enable_shared_from_this<CaptureStatusModel> {
    struct Private { };

public:
    // A pause the user asked for through this model; no end means until resumed.
    struct UserPause {
        std::optional<Timestamp> until;
        bool operator==(const UserPause&) const = default;
    };

    struct Services {
        std::shared_ptr<CaptureControlling> capture;
        std::shared_ptr<PrivacyControlling> privacy;
        std::shared_ptr<StoreMaintenance> maintenance;
        std::shared_ptr<LedgerStore> ledger;
        std::shared_ptr<const TimeSource> time;
        std::shared_ptr<PasteboardAccessing> pasteboard; // may be null: erasing then leaves the clipboard
        // The folder of the library's dated backups, which an erase of the history deletes; none
        // leaves backups alone.
        std::optional<std::filesystem::path> backups;
    };

    // The settings and callbacks beside the services, handed over at construction; each may be
    // empty, which leaves out what it does.
    struct Links {
        std::shared_ptr<Preferences> preferences; // clearClipboardOnErase, protectTaggedClips
        std::optional<ActivityLedger> activityLedger;
        std::shared_ptr<StorageSpaceMonitoring> storageSpace;
        std::function<void()> onClipsDeleted;
        std::function<Task<void>(bool)> setTextOnly; // the capture engine's text-only switch
        // Whether the engine reads the pasteboard while access is undecided; onboarding calls it.
        std::function<Task<void>(bool)> setReadWhenAccessUndetermined;
    };

    // For previews: no services, the state given.
    static std::shared_ptr<CaptureStatusModel> preview(CaptureState state);
    // The live model, starting from the capture engine's state read just before. Its tasks run on
    // `main` and sleep on `clock`; both must outlive the model. Throws MissingLink without the
    // capture, privacy, maintenance, ledger or time service.
    static std::shared_ptr<CaptureStatusModel> make(Services services, CaptureState initialState, MainExecutor& main,
                                                    ContinuousClock& clock, Links links = {});
    CaptureStatusModel(Private, std::optional<Services> services, CaptureState state, MainExecutor* main, ContinuousClock* clock,
                       Links links);

    Observable<CaptureState> state;
    Observable<std::optional<std::int64_t>> lastForgottenCount; // of the last `forget`
    Observable<std::optional<UserFacingIssue>> issue; // of the last failed erase, forget or statistics
    NotifyingValue<std::optional<StoreStatistics>> statistics;
    Observable<bool> isLowOnDisk; // under 1 GiB free on the library's volume
    Observable<bool> isIgnoringNextCopy; // a skip of the next copy is pending
    // Capture was started and not stopped since: before that nothing is captured, whatever
    // `state` says (a first run waits for onboarding's "Start capturing"). A preview counts as
    // started.
    Observable<bool> isStarted;

    // The links of `Links`; tests replace them.
    std::shared_ptr<Preferences> preferences;
    std::optional<ActivityLedger> activityLedger;
    std::shared_ptr<StorageSpaceMonitoring> storageSpace;
    std::function<void()> onClipsDeleted;
    std::function<Task<void>(bool)> setTextOnly;
    std::function<Task<void>(bool)> setReadWhenAccessUndetermined;

    // The capture engine's port; null for a preview (onboarding stores its sample clips through it).
    std::shared_ptr<CaptureControlling> capturePort() const { return services_ ? services_->capture : nullptr; }

    // Starts the privacy controller and the capture engine once, writing the ledger's start entry.
    Task<void> start();
    Task<void> stop();
    // Resumes when paused for any reason, else pauses until resumed.
    Task<void> togglePause();
    // Pauses for the duration, or until resumed when none.
    Task<void> pause(std::optional<Duration> duration);
    Task<void> pauseUntilAppQuits(AppIdentity app);
    // Ends any pause, incognito included, and looks at the pasteboard at once.
    Task<void> resume();
    Task<void> setIncognito(bool on);
    Task<void> ignoreNextCopy(bool on);
    // A sensitive copy could not be sealed and was dropped: `issue` says so (sealedContentUnavailable,
    // "sealingFailed") until a sensitive copy is stored again or the user closes its banner.
    void noteDroppedSensitiveCopy();
    void clearDroppedSensitiveCopy();
    bool saysDroppedSensitiveCopy() const;
    // Every clip when `all`, else every unprotected one; then deletes the dated backups, which
    // still hold the erased clips and would bring them back on a restore, and clears the clipboard
    // when the user asked for that (failures of both are ignored).
    Task<ActionResult> eraseHistory(bool all);
    Task<ActionResult> eraseUnprotectedHistory();
    // Deletes the unprotected clips captured within the last `duration`.
    Task<void> forget(Duration duration);
    // How many clips forget or the policy would delete now; none on failure or without services.
    Task<std::optional<std::int64_t>> countForgettable(Duration duration);
    Task<std::optional<std::int64_t>> countExpirable(RetentionPolicy policy);
    Task<void> refreshStatistics();
    // Re-evaluates the low-disk state; hands it to the engine the first time and on every flip.
    Task<void> refreshDiskSpace();

    // The time left of a timed pause at `now`, at least zero; none unless paused with an end.
    std::optional<Duration> pauseRemaining(Timestamp now) const;
    bool isPaused() const;

    // The stream loops of the root model feed the two states here.
    void applyEngineState(CaptureState engineState);
    // A controller that reports running after a pause has dropped the user's pause, and its timer.
    void applyPolicyState(CaptureState policyState);
    // A blocked engine wins; else the controller's pause (the user's, incognito, an excluded
    // application in front, with its end); else the user's pause; else the engine's running. The
    // engine itself never reports a pause, so it cannot hide one.
    void recomputeState();

private:
    // Cancels the resume timer and, for a pause with an end, starts one for it.
    void scheduleResume(std::optional<Timestamp> until);

    static Task<void> resumeWhenDue(std::weak_ptr<CaptureStatusModel> weak, ContinuousClock* clock, Duration delay, Timestamp until);
    static Task<void> watchSkippedCopy(std::weak_ptr<CaptureStatusModel> weak, ContinuousClock* clock);

    const std::optional<Services> services_;
    MainExecutor* const main_;
    ContinuousClock* const clock_;

    CaptureState engineState_;
    CaptureState policyState_{CaptureState::Running{}};
    std::optional<UserPause> userPause_;
    TaskHandle resumeTask_;
    bool hasAppliedDiskState_ = false;
    TaskHandle ignoredCopyWatch_;
};

} // namespace tavlo
