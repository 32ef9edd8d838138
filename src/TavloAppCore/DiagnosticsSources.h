// What the runtime diagnostics report reads besides the models: the front-application tracker,
// the activity ledger, the capture engine's self-report, a live permission probe and the program's
// version and location. The root
// model holds them once it is built; `report` takes a fresh snapshot and writes it.
//
// The probe never prompts and runs on the thread pool, since reading the X server's extensions
// and the accessibility bus can block. Everything else runs on the main executor. A failing
// ledger read leaves the ledger section empty rather than failing the report.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/AppInfo.h"
#include "TavloAppCore/RuntimeDiagnostics.h"
#include "TavloDomain/CaptureDiagnostics.h"
#include "TavloSystem/TrustSnapshot.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class CaptureStatusModel;
class HotkeyCoordinator;
class KeyboardLayoutResolving;
class FrontmostAppTracking;
class LedgerStore;
class OnboardingModel;
class PanelModel;
class PermissionsModel;
class Preferences;
class ProfilesModel;
class TimeSource;

struct DiagnosticsSources {
    // The ledger entries the report lists: the newest 12 of the last 30 days.
    static constexpr std::int64_t ledgerRows = 12;

    std::shared_ptr<FrontmostAppTracking> frontmost;
    std::shared_ptr<LedgerStore> ledger;
    std::function<Task<CaptureDiagnostics>()> capture; // empty when the engine offers no report
    std::function<TrustSnapshot()> trust;
    AppInfo appInfo;
    // Says which bound shortcuts no key of the layout types; none: the report does not say.
    std::shared_ptr<KeyboardLayoutResolving> keyboard;

    // The models whose state the report shows beside the live one.
    struct Models {
        std::shared_ptr<PermissionsModel> permissions;
        std::shared_ptr<CaptureStatusModel> capture;
        std::shared_ptr<OnboardingModel> onboarding;
        std::shared_ptr<PanelModel> panel;
        std::shared_ptr<Preferences> preferences;
        std::shared_ptr<const TimeSource> time;
        std::shared_ptr<HotkeyCoordinator> hotkeys; // may be empty: no shortcut rows then
        std::shared_ptr<ProfilesModel> profiles; // the per-item bindings a refused shortcut may be
    };

    // The report text; `RuntimeDiagnostics::unavailableReport` without sources.
    static Task<std::string> report(std::optional<DiagnosticsSources> sources, Models models);
    // Refreshes the permissions model first, so the shown state is current.
    static Task<RuntimeDiagnostics> snapshot(DiagnosticsSources sources, Models models);
};

} // namespace tavlo
