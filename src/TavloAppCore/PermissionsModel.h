// The state of the permissions the program depends on, as one observable PermissionStatus: whether
// it is trusted for accessibility (window context), whether it may post keyboard events (the
// synthesised paste keystroke) and how the desktop treats its reading of the clipboard.
//
// On X11 posting keystrokes needs the XTEST extension and nothing else, so everything that decides
// whether a paste can be sent (`canPostKeystrokes`, `needsAttention`) reads `postEvents`;
// reading other applications' windows through AT-SPI never blocks pasting. The ledger's texts keep
// the raw accessibility flag.
//
// The model learns of changes by polling: a slow poll for the life of the application, a fast one
// while onboarding waits for a grant, and on demand. Each real change is published through
// `status` and recorded in the activity ledger ("accessibility=true,pasteboard=denied"); a
// refresh that reads the same status does nothing, so two polls that race record a change once.
// Confined to the main executor; the poll tasks run there, sleep on the continuous clock and hold
// the model weakly. Without a checker (a preview) every operation does nothing.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/PasteboardCaptureMode.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloDomain/PermissionStatus.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/PermissionChecking.h"

#include <functional>
#include <memory>
#include <string>

namespace tavlo {

class PermissionsModel final : public std::enable_shared_from_this<PermissionsModel> {
    struct Private { };

public:
    struct Services {
        std::shared_ptr<PermissionChecking> checker;
        std::shared_ptr<LedgerStore> ledger; // may be null: changes are then not recorded
        std::shared_ptr<const TimeSource> time; // may be null, likewise
    };

    static std::shared_ptr<PermissionsModel> preview(PermissionStatus status);
    // The poll tasks run on `main` and sleep on `clock`; both must outlive the model.
    static std::shared_ptr<PermissionsModel> make(PermissionStatus status, Services services, MainExecutor& main, ContinuousClock& clock);
    PermissionsModel(Private, PermissionStatus status, Services services, MainExecutor* main, ContinuousClock* clock);

    Observable<PermissionStatus> status;
    // Whether Tavlo's paste keys may reach Wayland windows through the desktop's consent; read
    // with the status.
    Observable<WaylandTyping> waylandTyping{WaylandTyping::notNeeded};

    // Whether the paste keystroke can be posted.
    bool canPostKeystrokes() const;
    // The paste keystroke cannot be posted, or clipboard access is asked each time or denied.
    bool needsAttention() const;
    PasteboardCaptureMode pasteboardCaptureMode() const;

    // Reads the status now; publishes and records it when it changed.
    Task<void> refresh();
    // Asks the desktop to prompt for accessibility, then refreshes.
    Task<void> requestAccessibility();
    // Opens the settings page of the permission; the change, if any, arrives with a later poll.
    Task<void> requestAccess(PrivacyPane pane);
    // Whether the desktop has a page `requestAccess` would open; no for a preview.
    bool canOpen(PrivacyPane pane) const;
    // Which display server's protocols the adapters speak; X11 for a preview.
    DesktopBackend desktopBackend() const;
    // Whether the desktop keeps the consent to typing into Wayland windows across sessions.
    bool keepsWaylandTypingConsent() const;
    // Shows the desktop's own consent dialog for typing into Wayland windows, then publishes the
    // answer.
    Task<void> allowWaylandTyping();

    // Replaces the slow poll; its first refresh comes one interval from now.
    void startPeriodicPolling(Duration interval);
    // Replaces the fast poll; likewise.
    void startPolling(Duration interval);
    // Ends the fast poll; the slow one goes on.
    void stopPolling();

    // The permissions that changed, in the order accessibility, postEvents, pasteboard, each as
    // "name=new value", joined by commas.
    static std::string changeDetail(const PermissionStatus& old, const PermissionStatus& current);

private:
    TaskHandle startPoll(Duration interval);
    static Task<void> poll(std::weak_ptr<PermissionsModel> weak, ContinuousClock* clock, Duration interval);

    const Services services_;
    MainExecutor* const main_;
    ContinuousClock* const clock_;
    TaskHandle periodicTask_;
    TaskHandle pollTask_;
};

} // namespace tavlo
