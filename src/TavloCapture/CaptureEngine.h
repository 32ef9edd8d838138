// The capture engine: the one service through which copies made in any application become clips.
//
// It polls the pasteboard's change count on a one-shot timer whose interval follows the user's
// idle time (PollCadence), low power and the pasteboard access the desktop grants; on X11 the
// pasteboard's change notices wake the timer (DispatchPollScheduler::wake), so a copy is seen at
// once, and while the engine may read, the pasteboard reads every announced change under the
// engine's rules (readOnNotice), so each copy of a quick burst is handled in turn from what was
// read before the next one replaced it. A new change is dropped when it is one of the program's
// own writes, counted when it may not be read, retried while its types are not there yet,
// recorded as skipped when transient, and put to the capture policy (the privacy controller)
// before anything of it but its types is read: a read on notice reads only a copy the policy
// would capture now (wouldCapture) and whose types the engine would read. A
// copy is credited to the application of the X selection's owner where the pasteboard names one
// (none when that window says nothing of its program), else to the one in front. A concealed copy (a password manager's) is
// stored as a concealed clip for the keep time, or held in memory for it, never kept for good.
// Every other copy passes the admission rules (files, remote copies, ignored types, readable
// types), is read within the size caps, measured when the caps left part of it out, checked
// against the user's window-title, content and per-application rules, link-cleaned, classified,
// hashed and ingested; a quick repeated copy is merged into the previous clip when the user asked
// for it. What the user should see goes to the activity ledger; failures on the way are logged
// (category "capture") and never reach the caller.
//
// A serialised service: every operation hops onto the engine's own serial executor and its state
// is touched only there, but each await on a port lets other engine work run. The three stream
// operations only touch their broadcasters and may be called from any thread. The listeners of
// system activity and the front application, and the timer's handler, hold the engine weakly;
// the window context is read in a child task while the pasteboard is read; stored concealed clips
// are deleted in a task nobody waits for, so a deletion cut off by suspend finishes after wake.
// The implementation is split by concern over CaptureEngine*.cpp. Make engines with `make`.
//
// Across the module a task is first bound to a name and then awaited
// (`Task<void> refusal = refuse(...); co_await refusal;`), and no await stands in a condition
// (see rules 1 and 2 in Task.h).
#pragma once

#include "Platform/Concurrency/Broadcaster.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Log/Logger.h"
#include "TavloCapture/AnnouncedCredits.h"
#include "TavloCapture/CaptureConfiguration.h"
#include "TavloCapture/ConcealedCaptureList.h"
#include "TavloCapture/CopyMergeBroadcaster.h"
#include "TavloCapture/InstalledApps.h"
#include "TavloCapture/MissedCopies.h"
#include "TavloCapture/OversizedCopyMeasure.h"
#include "TavloCapture/PollScheduling.h"
#include "TavloCapture/SkippedCopyBroadcaster.h"
#include "TavloCapture/SnapshotContent.h"
#include "TavloCapture/StateBroadcaster.h"
#include "TavloDomain/CaptureControlling.h"
#include "TavloDomain/CaptureDiagnostics.h"
#include "TavloDomain/CapturePolicy.h"
#include "TavloDomain/CapturedClip.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/ContentClassifying.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/NoticedCopy.h"
#include "TavloSystem/OwnWriteRegistry.h"
#include "TavloSystem/PasteboardAccessing.h"
#include "TavloSystem/SystemActivityMonitoring.h"
#include "TavloSystem/WindowContextProviding.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo {

class CaptureEngine final : public CaptureControlling, public std::enable_shared_from_this<CaptureEngine> {
    struct Private { };

public:
    // Why polling is suspended; its text is the case name.
    enum class Suspension {
        asleep,
        screenLocked,
        sessionInactive,
    };

    // The remote device recorded for copies that came from another device.
    static constexpr std::string_view remoteDeviceLabel = "universal-clipboard";
    // The ledger detail of a sensitive copy dropped because it could not be sealed.
    static constexpr std::string_view unsealableDetail = "sealingFailed";
    // The access state is read again when the last check is this old.
    static constexpr Duration accessFreshness = Duration::seconds(600);
    // The poll interval while access is denied.
    static constexpr Duration deniedInterval = Duration::seconds(600);
    // How long a change whose declared types came back empty is retried.
    static constexpr Duration emptyChangeWindow = Duration::milliseconds(5000);
    // The shortest read time-out of a copy from another device, which arrives over the network.
    static constexpr Duration remoteReadTimeout = Duration::seconds(5);
    static constexpr Duration windowContextTimeout = Duration::milliseconds(50);
    // A repeated copy merges only this soon after the copy that made the clip.
    static constexpr Duration mergeWindow = Duration::milliseconds(400);
    // Skipped copies remembered for keeping after all.
    static constexpr std::size_t skippedCapacity = 4;
    // The longest expiry handed to the clip store. Keep times and profile expiries have no upper
    // bound; a clip store adds the expiry to its own clock, which must never overflow, and an
    // expiry further out than this is as good as none.
    static constexpr Duration longestExpiry = Duration::days(36'500'000);

    // The ports the engine works through, in the order the engine is given them. `profiles` may be
    // null: no per-application rules then.
    struct Services {
        std::shared_ptr<PasteboardAccessing> pasteboard;
        std::shared_ptr<FrontmostAppTracking> frontmost;
        std::shared_ptr<WindowContextProviding> windowContext;
        std::shared_ptr<SystemActivityMonitoring> activity;
        std::shared_ptr<ContentClassifying> classifier;
        std::shared_ptr<ClipStore> store;
        std::shared_ptr<CapturePolicy> policy;
        std::shared_ptr<LedgerStore> ledger;
        std::shared_ptr<OwnWriteRegistry> ownWrites; // shared with the paste service
        std::shared_ptr<const TimeSource> time;
        std::shared_ptr<ProfileStore> profiles;
    };

    // What the application may hand in instead of the defaults.
    struct Options {
        // Null: a new DispatchPollScheduler. The application hands in the one the pasteboard's
        // change notices wake.
        std::shared_ptr<PollScheduling> scheduler;
        // Null: the installed applications of the standard folders.
        std::shared_ptr<InstalledApps> installedApps;
    };

    // Starts nothing: no listener, no timer, no access check. The serial executor, the listeners,
    // the window-context lookups and the deletions run on `executor`, which must outlive the engine.
    static std::shared_ptr<CaptureEngine> make(Services services, CaptureConfiguration configuration, Executor& executor,
                                               Options options = {});
    CaptureEngine(Private, Services services, CaptureConfiguration configuration, Executor& executor, Options options);

    // CaptureControlling
    // Takes the change on the pasteboard now as seen, checks the access and arms the timer.
    Task<void> start() override;
    // Parks the timer, ends the listeners, forgets suspensions and the copies kept in memory.
    Task<void> stop() override;
    // Only ever running or blocked: the paused states are the privacy controller's.
    Task<CaptureState> state() override;
    AsyncStream<CaptureState> stateChanges() override;
    Task<void> pollNow() override;
    Task<std::optional<IngestResult>> captureNow() override;
    Task<std::optional<IngestResult>> captureText(std::string text, std::optional<AppIdentity> source) override;
    AsyncStream<SkippedCopy> skippedCopies() override;
    Task<std::optional<IngestResult>> keepSkippedCopy(UUID skippedCopy) override;
    AsyncStream<CopyMerge> copyMerges() override;
    AsyncStream<DroppedSensitiveCopy> droppedSensitiveCopies() override;

    // Handles the copy on the pasteboard now as a change found by polling, though it came before
    // the start took it as seen: after the library was recovered at launch, the copy made while
    // the recovery screen showed, which the policy and every rule judge as any other. Does nothing
    // while stopped.
    Task<void> takeCopyMadeBeforeStart();
    // While free disk space is low capture keeps text only.
    Task<void> setLowOnDisk(bool low);
    Task<void> setReadsWhenAccessUndetermined(bool reads);
    // Reads the desktop's pasteboard access; a change after the first check is recorded in the
    // ledger ("pasteboard:" and the new state) and may change the published state.
    Task<void> refreshAccess();
    // Replaces the configuration whole; the new rules apply from the next change handled.
    Task<void> update(CaptureConfiguration configuration);
    Task<MissedCopies> missedCopies();
    Task<CaptureDiagnostics> diagnostics();
    // The concealed copies held in memory whose time is not over, newest first.
    Task<std::vector<ConcealedCapture>> concealedCaptures();

    // The textual form of a suspension, as diagnostics show it.
    static std::string_view caseName(Suspension suspension);

private:
    using ItemTypes = std::vector<std::vector<std::string>>;
    using TypeSet = std::set<std::string>;

    // A copy that was skipped or only partly kept for its size, which the user may still keep.
    struct SkippedRecord {
        UUID id; // that of the published SkippedCopy
        std::int64_t changeCount;
        std::optional<AppIdentity> app;
        std::optional<ClipID> partialClip; // the clip that kept the readable part
    };

    // The last copy found by polling that made a new clip, for merging a repeated copy into it
    // and for replacing it by a selection that grew out of it.
    struct InsertedCopy {
        ClipID id;
        std::int64_t changeCount;
        Timestamp at;
        std::optional<AppIdentity> app;
        SharedText plainText;
    };

    // A copy refused or dropped before anything of it is read: with a ledger detail when the
    // refusal is recorded as an excluded application's ("rule:remote", "rule:type"), silently
    // without.
    struct EarlyRefusal {
        std::optional<std::string> detail;
    };

    // What merging a repeated copy needs of it once the store holds it. Not its items nor its
    // files: a large file list would be held twice while it is stored, and the merge of files
    // reads the items back from the clip the copy became.
    struct CopyForMerge {
        std::int64_t changeCount;
        Provenance provenance;
        SharedText plainText;
        bool hasFiles;
    };

    // A change whose declared types came back empty, retried until `until`.
    struct EmptyChange {
        std::int64_t changeCount;
        Timestamp until;
    };

    // Lifecycle, state and suspensions (CaptureEngine.cpp).
    bool readsUnder(PasteboardAccessState access) const;
    CaptureState derivedState() const;
    void publishStateIfChanged();
    Task<void> handleActivityEvent(SystemActivityEvent event);
    // Drops the copies held in memory and starts deleting every stored concealed clip.
    void dropAllConcealed();
    static Task<void> listenToActivity(std::weak_ptr<CaptureEngine> weak, AsyncStream<SystemActivityEvent> events);
    static Task<void> listenToFrontApplication(std::weak_ptr<CaptureEngine> weak, AsyncStream<std::optional<AppIdentity>> changes);
    static Task<void> pollFromTimer(std::weak_ptr<CaptureEngine> weak);

    // Polling and reading (CaptureEnginePolling.cpp).
    Task<void> poll(bool refresh);
    // Arms the timer (or parks it) and has the pasteboard read changes on notice while polling runs.
    void scheduleNextPoll();
    void planNoticeReads(bool polling);
    void logMissedCopies(std::int64_t missed) const;
    // Whether the content of a copy that declares these types would be read under the working
    // configuration: not for the program's own writes, transient copies, concealed copies that
    // are not kept, nor copies refused before the read.
    static bool readsContentOf(const TypeSet& types, const CaptureConfiguration& working);
    void forgetLastCopyPastItsMergeWindow();
    // One change; `noticed` is its snapshot when the pasteboard read it on notice, else the
    // pasteboard is read now.
    Task<void> handleChange(std::int64_t changeCount, std::optional<NoticedCopy> noticed);
    // The application a change is credited to: the selection owner's, when the pasteboard names
    // the owner (none when its window says nothing of its program), else the front application.
    // Static, for the reads planned on notice ask it too.
    static Task<std::optional<AppIdentity>> creditedApplication(PasteboardAccessing& pasteboard, FrontmostAppTracking& frontmost,
                                                                std::int64_t changeCount);
    // The same, as it was answered when the change was announced where it was asked then.
    Task<std::optional<AppIdentity>> creditedChange(std::int64_t changeCount);
    // The snapshot read under the policy (the configured one when none) with `skipping` as its
    // skip set; none when the read failed, changed or was cancelled, or timed out without data.
    // A copy read on notice is used instead of a read, without the skipped types; one whose read
    // on notice timed out counts as a read that timed out.
    Task<std::optional<PasteboardSnapshot>> readSnapshot(TypeSet types, TypeSet skipping, std::optional<ReadPolicy> policy,
                                                         std::optional<std::string> appBundleID, Timestamp at,
                                                         std::optional<NoticedCopy> noticed);

    // Admission of one copy (CaptureEngineAdmission.cpp).
    Task<std::optional<IngestResult>> captureChange(ItemTypes itemTypes, TypeSet types, std::optional<AppIdentity> app, Timestamp at,
                                                    bool automatic, bool keepingSkippedCopy, std::optional<NoticedCopy> noticed);
    // The admission rules that refuse a copy by its declared types alone (files, remote copies,
    // ignored types, text only, nothing readable); none when they let it be read.
    static std::optional<EarlyRefusal> refusalBeforeReading(const TypeSet& types, const CaptureConfiguration& working, bool automatic);
    Task<std::optional<RunningAppHandle>> frontmostHandle(std::optional<AppIdentity> app);
    Task<std::optional<AppProfile>> profile(std::optional<std::string> bundleID);
    static std::optional<std::string> bundleIDOf(const std::optional<AppIdentity>& app);
    // Appends a ledger entry without clip for a copy that was refused or not kept.
    Task<void> dropUnsealable(Timestamp at, std::optional<AppIdentity> app, Sensitivity sensitivity);
    Task<void> refuse(LedgerEntry::Kind kind, Timestamp at, const std::optional<AppIdentity>& app, std::optional<std::string> detail);
    void recordSkippedCopy(std::int64_t changeCount, const TypeSet& types, std::optional<AppIdentity> app,
                           std::optional<ClipID> partialClip, OversizedCopySize size, Timestamp at);

    // Building the clip and merging a repeated copy (CaptureEngineBuilding.cpp).
    static Task<WindowContext> lookUpWindowContext(std::shared_ptr<WindowContextProviding> provider,
                                                   std::optional<RunningAppHandle> handle);
    static Provenance provenanceOf(std::optional<AppIdentity> app, const WindowContext& window, const SnapshotContent& content,
                                   const TypeSet& types, Timestamp at);
    // The shorter of the classifier's expiry and the profile's; either alone when the other is none.
    static std::optional<Duration> shorterExpiry(std::optional<Duration> classified, std::optional<Duration> profiled);
    // The classifier's judgement of a snapshot, and the snapshot back for the clip it becomes.
    struct ClassifiedSnapshot {
        PasteboardSnapshot snapshot;
        Classification classification;
    };
    Task<ClassifiedSnapshot> classified(PasteboardSnapshot snapshot, SharedText text, std::optional<AppIdentity> source);
    // The clip of a snapshot as read, with its text and files (SnapshotContent's) and its hashes.
    static CapturedClip capturedClipOf(PasteboardSnapshot snapshot, SharedText text, FileURLList fileURLs, Provenance provenance,
                                       Classification classification);
    Task<IngestResult> mergeDoubleCopy(IngestResult result, CopyForMerge copy, Timestamp at);
    // Deletes the clip of the last inserted copy when this copy is the same selection grown (the
    // next change, from the same application, within the merge window, its text holding the
    // previous text and longer); whether it did.
    Task<bool> replaceGrownSelection(const IngestResult& result, const CopyForMerge& copy, Timestamp at);
    // Appends the files of the duplicate, the clip this copy became, to the previous file clip.
    Task<std::optional<IngestResult>> mergeFiles(const CopyForMerge& copy, ClipSummary previous, ClipSummary duplicate, Timestamp at);
    // Appends the repeated copy's text to the previous clip, which then takes the duplicate's place.
    Task<IngestResult> mergeText(SharedText text, ClipSummary previous, ClipSummary duplicate, Timestamp at);

    // Ingest and concealed copies (CaptureEngineIngest.cpp).
    Task<std::optional<IngestResult>> ingest(CapturedClip clip, Timestamp at);
    Task<void> handleConcealed(TypeSet types, std::optional<AppIdentity> app, Timestamp at, std::optional<NoticedCopy> noticed);
    Task<bool> storeConcealedCopy(TypeSet types, std::optional<AppIdentity> app, Timestamp at, std::optional<NoticedCopy> noticed);
    Task<bool> keepConcealedCopy(TypeSet types, std::optional<AppIdentity> app, Timestamp at, std::optional<NoticedCopy> noticed);
    // A concealed copy read whole (or as read on notice), when it holds anything readable.
    Task<std::optional<PasteboardSnapshot>> readConcealed(TypeSet types, std::optional<AppIdentity> app, Timestamp at,
                                                          std::optional<NoticedCopy> noticed);
    // Whether the user protects the clip: pinned, locked, titled or on a pinboard.
    Task<bool> isProtected(ClipSummary summary);
    void purgeExpiredConcealed();
    void deleteStoredConcealed(std::vector<ClipID> clips);
    static Task<void> deleteClips(std::shared_ptr<ClipStore> store, std::vector<ClipID> clips);

    const Services services_;
    Executor& executor_;
    SerialExecutor serial_;
    const Logger logger_;
    const std::shared_ptr<PollScheduling> scheduler_;
    const std::shared_ptr<InstalledApps> installedApps_;
    capture::StateBroadcaster broadcaster_;
    SkippedCopyBroadcaster skippedBroadcaster_;
    CopyMergeBroadcaster mergeBroadcaster_;
    CaptureBroadcaster<DroppedSensitiveCopy, 1> droppedBroadcaster_;

    // Touched only on `serial_`.
    CaptureConfiguration configuration_;
    bool isLowOnDisk_ = false;
    std::vector<SkippedRecord> skipped_; // newest last
    std::optional<InsertedCopy> lastInsertedCopy_;
    bool isStarted_ = false;
    std::vector<TaskHandle> listeners_; // system activity, then the front application
    std::set<Suspension> suspensions_;
    CaptureState currentState_{CaptureState::Running{}};
    PasteboardAccessState access_ = PasteboardAccessState::unknown;
    std::optional<Timestamp> accessCheckedAt_;
    std::optional<std::int64_t> lastSeenChangeCount_;
    std::optional<EmptyChange> emptyChange_;
    bool isPolling_ = false;
    bool pollPending_ = false;
    // Told as each polling pass ends: a stop waits for the pass under way.
    Broadcaster<bool> passEnded_;
    bool readsOnNotice_ = false; // the pasteboard reads changes on notice
    bool noticeRulesChanged_ = false; // since the pasteboard was given them
    // Shared with the plan the pasteboard holds, which fills it as changes are announced.
    std::shared_ptr<AnnouncedCredits> announcedCredits_ = std::make_shared<AnnouncedCredits>();
    bool refreshPending_ = false;
    MissedCopies missed_;
    std::int64_t droppedSensitive_ = 0; // since the engine was made
    ConcealedCaptureList concealed_;
    // The failure of the last ingest, for captureText to hand on; null after one that stored.
    std::exception_ptr lastIngestFailure_;
    std::unordered_map<ClipID, Timestamp> storedConcealed_; // clip → when it is deleted
    std::optional<Timestamp> lastPollAt_;
    std::optional<Timestamp> lastChangeAt_;
    std::optional<Timestamp> lastCaptureAt_;
};

} // namespace tavlo
