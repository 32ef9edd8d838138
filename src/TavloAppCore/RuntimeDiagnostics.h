// One snapshot of why capture or paste may not work right now, and its plain-text report: the live
// permission probe beside what the application shows, the capture engine's own view, onboarding,
// where a paste would go and the newest activity-ledger entries. The report holds no clip content
// and never prompts for a permission.
//
// On this desktop the live probe reads the AT-SPI bus (accessibility), XTEST (posting key events)
// and the X server (listening to input), and the rows name those; shortcuts read the Linux way
// ("Ctrl+V").
#pragma once

#include "Platform/Desktop/WindowClass.h"
#include "TavloAppCore/PanelDestination.h"
#include "TavloDomain/CaptureDiagnostics.h"
#include "TavloDomain/CaptureState.h"
#include "TavloDomain/PermissionStatus.h"
#include "TavloSupport/Timestamp.h"
#include "TavloSystem/PermissionChecking.h"
#include "TavloSystem/TrustSnapshot.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct RuntimeDiagnostics {
    // A global shortcut that could not be registered: the action's case name, the combination as
    // the desktop spells it, and why.
    struct RefusedShortcut {
        std::string action;
        std::string combination;
        std::string reason;

        bool operator==(const RefusedShortcut&) const = default;
    };

    struct LedgerRow {
        Timestamp at;
        std::string kind; // the entry kind's case name
        std::optional<std::string> app; // bundle identifier
        std::optional<std::string> detail;

        bool operator==(const LedgerRow&) const = default;
    };

    Timestamp now; // ages are measured from here
    std::string version;
    std::string bundlePath;
    TrustSnapshot trust;
    PermissionStatus modelStatus{};
    bool canPaste = false;
    // Whether the desktop's remote desktop portal types into Wayland windows for Tavlo.
    WaylandTyping waylandTyping = WaylandTyping::notNeeded;
    std::optional<CaptureDiagnostics> capture;
    CaptureState captureState{CaptureState::Running{}};
    bool captureStarted = true; // the shown state's model has started capture
    bool hasFinishedOnboarding = false;
    std::optional<std::string> onboardingStep; // none once onboarding is finished
    std::string pasteMode;
    std::optional<std::string> frontmost;
    std::optional<std::string> previousApp;
    std::optional<std::string> panelTarget;
    std::string panelDestination; // `decisionText` of the panel's destination
    std::vector<RefusedShortcut> refusedShortcuts; // by action name
    // Bound global shortcuts whose symbol no key of the layout types (`reason` unused), by action
    // name: they stay on the key at their US position.
    std::vector<RefusedShortcut> offLayoutShortcuts;
    std::vector<std::string> compositorLines; // on a Wayland session, one per bound global shortcut
    std::vector<LedgerRow> recentLedger; // newest first

    bool operator==(const RuntimeDiagnostics&) const = default;

    // The answer when the model has nothing to read the snapshot from.
    static constexpr std::string_view unavailableReport = "Diagnostics are not available.\n";

    // The report text: one line per heading or row, each ended by a line feed.
    std::string report() const;

    // How the report words where the next paste goes ("paste into Notes"); a copy only names the
    // key the target's window (`targetWindowClass`) pastes it with.
    static std::string decisionText(const PanelDestination& destination, const std::optional<WindowClass>& targetWindowClass);
    // The capture state as the report words it at `now` ("paused (user), ends in 4 min").
    static std::string stateText(const CaptureState& state, Timestamp now);
    // The age of `time` at `now`: seconds with one decimal below a minute, whole minutes from
    // then on, "never" without a time. Written the same in every locale.
    static std::string ageText(std::optional<Timestamp> time, Timestamp now);
};

} // namespace tavlo
