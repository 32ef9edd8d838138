// The pasting side of the paste queue: takes the next entry from the queue controller, turns it
// into a payload, pastes it (or, in step mode, only copies it) and follows it with the after-paste
// key; and, while a queue is active and the program may post keystrokes, takes over the paste
// keystroke (Ctrl+V here) through the interceptor so that each press pastes the next entry.
//
// "Paste Next in Queue" pressed over another application pastes into the application in front
// when the paste is made, as the paste service finds it, never into the one the panel last
// followed, which a loaded main loop can still name after the user has moved on; with the panel
// shown, into the application it was opened over.
//
// Step mode is on exactly while a queue is active but pasting by keystroke is impossible (copy-only
// in effect: XTEST missing, which is what the permissions model's accessibility answer means on
// X11, or the paste mode copy-only); the interceptor stays off then and the queue moves only by the next-entry
// command. An intercepted entry the window never read is told as a failed paste and is the next
// entry again. Intercepted payloads reach the clipboard without the paste service, so the coordinator
// adds the concealed marker itself to the payload of any clip that is not of sensitivity none, or
// whose sensitivity cannot be read.
//
// Confined to the main executor. The interceptor's callback hops there and hands the payload back
// on the interceptor's own executor. `updateInterception` folds requests that arrive while it is
// suspended into one more pass. The issue monitor and the after-paste key are main-executor tasks;
// the monitor holds the coordinator weakly. Make coordinators with `make`.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Log/Logger.h"
#include "TavloAppCore/QueueNotice.h"
#include "TavloAppCore/QueuePasting.h"
#include "TavloDomain/ClipChange.h"
#include "TavloDomain/InterceptionIssue.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/PasteRequest.h"
#include "TavloDomain/QueueState.h"

#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

class ClipStore;
class KeystrokeSynthesizing;
class PanelModel;
class PasteKeyIntercepting;
class PastePerforming;
class CopyOnly;
class Preferences;
class QueueControlling;
class QueueModel;
class SystemActivityMonitoring;

class QueueCoordinator final : public QueuePasting, public std::enable_shared_from_this<QueueCoordinator> {
    struct Private { };

public:
    struct Services {
        std::shared_ptr<QueueControlling> queue;
        std::shared_ptr<PasteKeyIntercepting> interceptor;
        std::shared_ptr<ClipStore> clips;
        std::shared_ptr<PastePerforming> paste; // the recording paste around the paste service
        std::shared_ptr<KeystrokeSynthesizing> keystrokes; // may be null: no after-paste key
        std::shared_ptr<SystemActivityMonitoring> activity; // may be null: no secure-input check
    };

    // The wait between a queue paste and its after-paste key.
    static constexpr Duration afterPasteDelay = Duration::milliseconds(150);

    // The models it reads and writes, handed over at construction; the coordinator is built after
    // the queue model, which finds it back through the application model. Each may be empty, as in
    // a coordinator tested alone: no model leaves the queue unread and unshown, no copy-only value
    // means pasting by keystroke counts as impossible, no panel means neither lock nor open panel.
    struct Links {
        std::weak_ptr<QueueModel> model;
        std::weak_ptr<CopyOnly> copyOnly;
        std::weak_ptr<PanelModel> panel;
        std::function<Task<void>()> onInterceptedPaste;
    };

    // `main` and `clock` must outlive the coordinator. Throws MissingLink without the controller,
    // the interceptor, the clip store or the paste.
    static std::shared_ptr<QueueCoordinator> make(Services services, std::shared_ptr<Preferences> preferences, MainExecutor& main,
                                                  ContinuousClock& clock, Links links = {});
    QueueCoordinator(Private, Services services, std::shared_ptr<Preferences> preferences, MainExecutor& main, ContinuousClock& clock,
                     Links links);

    // The links of `Links`; tests replace them.
    std::weak_ptr<QueueModel> model;
    std::weak_ptr<CopyOnly> copyOnly;
    std::weak_ptr<PanelModel> panel;
    // Run once the window has read an intercepted queue paste (the root model records it in the
    // activity ledger); a paste the window never read is not recorded.
    std::function<Task<void>()> onInterceptedPaste;

    bool isIntercepting() const { return isIntercepting_; }

    // Reads the interceptor's issues and shows them on the model, until the stream or the
    // coordinator ends; the caller runs it on the main executor.
    Task<void> monitorIssues();
    // Turns interception and step mode on or off for the queue's state, the permissions, the paste
    // mode and the panel.
    Task<void> updateInterception();
    // One intercepted paste keystroke: the payload of the next entry, or none to let it through.
    Task<std::optional<PasteboardPayload>> handleInterceptedPaste();
    // Offers a clip inserted or lifted to the queue, which takes it while collecting unless it is
    // already pending; a one-time code never.
    void handleClipChange(const ClipChange& change);

    bool isAppLocked() override;
    Task<void> pasteNext() override;
    Task<std::optional<PasteboardPayload>> payload(QueueEntry entry) override;
    Task<void> paste(PasteboardPayload payload) override;

private:
    bool shouldIntercept() const;
    bool isStepModeWanted(bool isActive) const;
    QueueState::AfterPasteAction afterPasteAction() const;
    // The application the panel pastes into: the one it was opened over.
    std::optional<AppIdentity> panelTarget() const;
    bool isPanelShown() const;
    // A queue step for `target`; none pastes into the application in front as the paste is made.
    PasteRequest stepRequest(PasteboardPayload payload, std::optional<AppIdentity> target) const;
    // Pastes a queue step for `target` and follows it with the after-paste key.
    Task<void> pasteTo(PasteboardPayload payload, std::optional<AppIdentity> target);
    void postNotice(const QueueNotice& notice);
    void handleIssue(InterceptionIssue issue);

    // Takes entries until one yields a payload; the first take stops collecting.
    Task<std::optional<PasteboardPayload>> nextPayload();
    // The entry's payload, marked concealed when its clip calls for it; none when it has none.
    Task<std::optional<PasteboardPayload>> contentOf(QueueEntry entry);
    Task<bool> isSensitive(ClipID clip);
    // Turns interception off once the model holds a queue that has finished.
    Task<void> syncIfInactive();
    void scheduleAfterPasteKey();

    static Task<std::optional<PasteboardPayload>> interceptedOnMain(std::weak_ptr<QueueCoordinator> weak, MainExecutor* main);
    static Task<std::optional<PasteboardPayload>> handleIfAlive(std::weak_ptr<QueueCoordinator> weak);
    static Task<void> readIssues(std::weak_ptr<QueueCoordinator> weak, AsyncStream<InterceptionIssue> issues);
    static Task<void> putBack(std::shared_ptr<QueueControlling> queue, QueueEntry unread);
    static Task<void> postAfterPasteKey(std::shared_ptr<KeystrokeSynthesizing> keystrokes, ContinuousClock* clock, KeyCombo key,
                                        Logger logger);

    const Services services_;
    const std::shared_ptr<Preferences> preferences_;
    MainExecutor& main_;
    ContinuousClock& clock_;
    const Logger logger_;
    bool isIntercepting_ = false;
    bool isUpdating_ = false;
    bool needsUpdate_ = false;
    // The entry `nextPayload` took last, and the one the latest intercepted paste pasted.
    std::optional<QueueEntry> lastTaken_;
    std::optional<QueueEntry> lastIntercepted_;
};

} // namespace tavlo
