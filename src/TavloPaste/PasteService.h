// The paste service: puts a rendered clip on the clipboard as the program's own write, brings the
// target application forward and sends the paste keystroke, or only copies when it cannot or
// should not send it (the outcome says why), and on request puts the clipboard the user had back
// half a second after a paste, unless something was copied meanwhile.
//
// On Linux the pasteboard is CLIPBOARD through SystemPasteboard, whose change count moves whenever
// any client takes the selection: another application's copy after our paste is a write
// meanwhile, and the restore is skipped. The paste keystroke is Ctrl+V through XTEST, or
// Shift+Insert when the window in front is a terminal emulator (PasteKeystrokePoster decides); such a
// paste also owns PRIMARY with the same content, which Shift+Insert reads, and restores PRIMARY as
// it restores the clipboard. A copy only for a terminal gives PRIMARY the content too, so the
// Shift+Insert the user is told to press pastes the clip and not the last mouse selection. Files
// reach a terminal as the quoted paths a shell reads (TerminalFileList), on both selections.
// Pasting needs the permission to post key events (XTEST present), which is what `postEvents` of
// the trust snapshot says. AT-SPI (`accessibility`) plays no part: it is off on most desktops, and
// reading it would make every paste copy-only there.
//
// A serialised service: every operation hops onto the service's own serial executor, and a turn
// keeps whole operations apart across their suspension points (pastes, copies and restores run one
// at a time, in order of arrival). Preparing the payload (the pasted-files folder, the sensitivity
// lookup), saving the previous clipboard and the target's profile lookup run as child tasks on the
// given executor, overlapping the activation of the target; they never touch the service's state.
// Waits sleep on the continuous clock; a cancelled wait, or a cancellation before the write, ends
// the paste with CancellationError. Side records (the clip's use, a remembered shape, the restore)
// never fail a paste and are only logged. Make services with `make`.
//
// The user's paste settings reach the service through `setPreferences`, from any thread; a paste
// reads them once its turn has come, so a change applies from the next paste on.
#pragma once

#include "Platform/Concurrency/ChildTask.h"
#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Log/Logger.h"
#include "Platform/Log/Signposter.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/PastePerforming.h"
#include "TavloDomain/PastePreferences.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloPaste/PasteFileMaterializer.h"
#include "TavloPaste/PasteTarget.h"
#include "TavloPaste/PasteTiming.h"
#include "TavloPaste/PasteTurn.h"
#include "TavloSystem/AppActivating.h"
#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/KeystrokeSynthesizing.h"
#include "TavloSystem/OwnWriteRegistry.h"
#include "TavloSystem/PasteKeystrokePoster.h"
#include "TavloSystem/PasteboardAccessing.h"
#include "TavloSystem/PermissionChecking.h"
#include "TavloSystem/SystemActivityMonitoring.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class PasteService final : public PastePerforming, public std::enable_shared_from_this<PasteService> {
    struct Private { };

public:
    // The adapters and stores a paste reaches. The pasteboard, the front-application tracker, the
    // activity monitor and above all the own-write registry are the very instances capture gets,
    // so that capture recognises the service's writes as the program's own.
    struct Services {
        std::shared_ptr<PasteboardAccessing> pasteboard;
        std::shared_ptr<KeystrokeSynthesizing> synthesizer;
        std::shared_ptr<PermissionChecking> permissions;
        std::shared_ptr<AppActivating> activator;
        std::shared_ptr<FrontmostAppTracking> frontmost;
        std::shared_ptr<SystemActivityMonitoring> activity;
        std::shared_ptr<ClipStore> store;
        std::shared_ptr<ProfileStore> profiles;
        std::shared_ptr<OwnWriteRegistry> ownWrites;
        // The PRIMARY selection (or its stand-in beside a named pasteboard), for terminal pastes.
        std::shared_ptr<PasteboardAccessing> primarySelection;
    };

    // How long a target may take to come to the front.
    static constexpr Duration activationTimeout = Duration::milliseconds(500);
    // A restore that comes due before the target has read the pasted content looks again, as
    // SelectionRestore's does (targetReadPoll, targetReadLimit): a loaded desktop can take longer
    // than the restore's wait to handle the keystroke, and would then paste the clipboard put back.
    // The previous clipboard is saved under SelectionRestore::savePolicy; one beyond its caps is not
    // saved, so it is never restored in part.

    // File items go through `files`. The service's serial executor, its child tasks and its
    // restore tasks run on `executor`; its waits sleep on `clock`.
    static std::shared_ptr<PasteService> make(Services services, PasteTiming timing, std::shared_ptr<PasteFileMaterializer> files,
                                              ContinuousClock& clock, Executor& executor);
    // The same on the system's continuous clock and the shared thread pool.
    static std::shared_ptr<PasteService> make(Services services, PasteTiming timing, std::shared_ptr<PasteFileMaterializer> files);

    PasteService(Private, Services services, PasteTiming timing, std::shared_ptr<PasteFileMaterializer> files, ContinuousClock& clock,
                 Executor& executor);

    Task<PasteOutcome> perform(PasteRequest request) override;
    Task<void> copyToClipboard(PasteboardPayload payload, std::optional<ClipID> clip) override;

    // Replaces the settings the following pastes use.
    void setPreferences(PastePreferences preferences);

private:
    // A selection to put back: the content to write back, and the change count the paste's own
    // write produced, which the selection must still show.
    struct SavedSelection {
        PasteboardPayload saved;
        std::int64_t changeCount;
    };
    // A restore waiting to run: the clipboard, and PRIMARY after a terminal paste.
    struct PendingRestore {
        std::uint64_t id;
        std::optional<SavedSelection> clipboard;
        std::optional<SavedSelection> primary;
    };
    using PreparedPayload = ChildTask<PasteboardPayload>;
    using SavedClipboard = ChildTask<std::optional<PasteboardPayload>>;
    using PasteDelay = ChildTask<std::optional<Duration>>;

    // Runs `work` holding the turn, released on every way out.
    template <typename T> Task<T> holdingTurn(Task<T> work);

    Task<PasteOutcome> performInTurn(PasteRequest request);
    Task<void> copyInTurn(PasteboardPayload payload, std::optional<ClipID> clip);
    // The early decision: why the request may only copy, or none to paste.
    Task<std::optional<CopyOnlyReason>> copyOnlyReason(PasteRequest::Mode mode, bool pastesDuringSecureInput);
    // The paste path. The request's payload travels in the child task that prepares it, so the
    // request passed on is light.
    Task<PasteOutcome> pasteIntoTarget(PasteRequest request, std::optional<PendingRestore> carried);
    Task<PasteOutcome> pasteIntoResolvedTarget(PasteRequest request, PasteTarget target, PreparedPayload prepared,
                                               std::optional<SavedClipboard> saved, PasteDelay delay,
                                               std::optional<SavedSelection> carriedPrimary);
    Task<PasteOutcome> copyForUnavailableTarget(PasteRequest request, PreparedPayload prepared);
    // Writes a prepared payload and records a copy of the clip with the target.
    Task<void> copy(PasteboardPayload prepared, std::optional<ClipID> clip, std::optional<AppIdentity> target);

    // Child tasks: they read only what never changes after construction.
    Task<PasteboardPayload> preparePayload(PasteboardPayload payload, std::optional<ClipID> clip);
    Task<bool> isSensitiveClip(std::optional<ClipID> clip);
    // The selection's content worth restoring; `carried` is the same selection's pending restore.
    Task<std::optional<PasteboardPayload>> savedSelection(PasteboardAccessing& selection, std::optional<SavedSelection> carried);
    // The target's profile delay, else the user's global one.
    Task<std::optional<Duration>> pasteDelay(std::optional<std::string> bundleID, std::optional<Duration> global);

    // Writes the payload as the program's own write; the pasteboard's new change count.
    Task<std::int64_t> write(PasteboardPayload payload, std::optional<ClipID> clip);
    // Writes the payload to the selection as the program's; its new change count.
    Task<std::int64_t> writeSelection(PasteboardAccessing& selection, PasteboardPayload payload);
    // Gives PRIMARY the payload of a copy only for a terminal, whose paste key reads PRIMARY; a
    // failure is only logged, and the clipboard still gets the copy. Nothing is restored there, as
    // the clipboard is not after a copy only.
    Task<void> copyToPrimary(PasteboardPayload payload);
    // Owns PRIMARY with the payload for a terminal paste; what to restore there, when asked to.
    Task<std::optional<SavedSelection>> ownPrimary(PasteboardPayload payload, bool restoring, std::optional<SavedSelection> carried);
    Task<void> recordUse(std::optional<ClipID> clip, UseEvent event);
    // Sleeps; throws CancellationError when the wait is cut short.
    Task<void> sleep(Duration duration);

    // Removes the pending restore and cancels its task; the removed value, if there was one.
    std::optional<PendingRestore> takePendingRestore();
    // Makes a restore pending and starts its task, without suspending. `pasted` are the selections
    // the paste keystroke may read (PasteKeystrokePoster::selectionsPastedBy).
    void scheduleRestore(std::optional<SavedSelection> clipboard, std::optional<SavedSelection> primary,
                         std::vector<std::shared_ptr<PasteboardAccessing>> pasted);
    static Task<void> restoreLater(std::weak_ptr<PasteService> service, std::uint64_t id, ContinuousClock* clock, Duration wait,
                                   std::vector<std::shared_ptr<PasteboardAccessing>> pasted);
    // Writes the saved clipboard back if that restore is still the pending one and the pasteboard
    // is unchanged since the paste.
    Task<void> restore(std::uint64_t id);
    Task<void> restoreInTurn(std::uint64_t id);
    // The clipboard's restore is an own write without a clip; PRIMARY's is not recorded.
    Task<void> restoreSelection(bool isClipboard, SavedSelection pending);

    const Services services_;
    const PasteTiming timing_;
    const std::shared_ptr<PasteFileMaterializer> files_;
    PasteKeystrokePoster keystrokes_;
    ContinuousClock& clock_;
    Executor& executor_;
    SerialExecutor serial_;
    const Logger logger_;
    const Signposter signposter_;
    Locked<PastePreferences> preferences_;

    // Touched only on `serial_`.
    PasteTurn turn_;
    std::optional<PendingRestore> pendingRestore_;
    TaskHandle restoreTask_; // of the most recently scheduled restore
    std::uint64_t lastRestoreID_ = 0;
};

} // namespace tavlo
