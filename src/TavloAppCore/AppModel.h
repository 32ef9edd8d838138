// The root of the application core: one per running application, built once at launch.
//
// It owns every main-thread model that the views, the menu-bar item, the hotkeys and the
// automation channels read, the two background schedulers, the queue coordinator and the
// automation host. The models point at each other only weakly and every task and hook the root
// installs holds it weakly, so releasing the root releases the whole graph.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ActivityLedger.h"
#include "TavloAppCore/AppEnvironment.h"
#include "TavloAppCore/DiagnosticsSources.h"
#include "TavloAppCore/SystemAdapters.h"
#include "TavloDomain/ClipSummary.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class AppAutomationHost;
class AppLockModel;
class AppShell;
class CaptureStatusModel;
class ContinuousClock;
class DataTransferModel;
class Executor;
class HotkeyCoordinator;
class KeystrokeSynthesizing;
class KnownApps;
class LedgerModel;
class MainExecutor;
class MaintenanceScheduler;
class MediaScheduler;
class OnboardingModel;
class OrganizationModel;
class PanelModel;
class PermissionsModel;
class Preferences;
class ProfilesModel;
class QueueCoordinator;
class QueueModel;
class SearchSessionProtocol;
class SnippetsModel;
class UpdateModel;

class AppModel : public std::enable_shared_from_this<AppModel> {
    struct Private {};

public:
    // How a live model is assembled.
    struct LiveOptions {
        std::shared_ptr<SearchSessionProtocol> session; // used instead of building one
        Duration thumbnailTrimDelay = Duration::seconds(60);
        bool startsMaintenance = true;
        std::function<bool()> mediaShouldDefer; // replaces the media scheduler's own test
    };

    // What the automation side drives directly.
    struct AutomationServices {
        std::shared_ptr<CaptureControlling> capture;
        std::shared_ptr<KeystrokeSynthesizing> keystrokes; // may be null
    };

    // Where the models run and sleep; all three must outlive the model. `background` runs the
    // schedulers, the search session and the lock's authentication.
    struct Runtime {
        MainExecutor& main;
        ContinuousClock& clock;
        Executor& background;
    };

    static constexpr std::int64_t scanWindowLimit = 5'000;
    static constexpr std::size_t launchMediaLimit = 50;
    static constexpr std::size_t thumbnailTrimBytes = 8'388'608;
    static constexpr std::int64_t searchPageSize = 60;
    static constexpr Duration maintenanceFirstDelay = Duration::seconds(30);
    static constexpr Duration maintenanceInterval = Duration::seconds(3600);
    static constexpr Duration permissionPollInterval = Duration::seconds(600);
    // Deletions close together share one thumbnail purge.
    static constexpr Duration purgeDelayAfterDeletion = Duration::seconds(10);

    // Reads the services, builds and wires every model and starts the long-lived tasks. Throws the
    // first failure of the reads a working panel cannot do without: the recent clips, the
    // pinboards, the tags, the snippets and the scan window.
    static Task<std::shared_ptr<AppModel>> make(AppEnvironment env, std::shared_ptr<Preferences> preferences,
                                                std::optional<SystemAdapters> adapters, LiveOptions options,
                                                Runtime runtime);

    // Distinct source applications of the summaries, by bundle identifier, newest first.
    static std::vector<AppIdentity> knownAppsOf(const std::vector<ClipSummary>& recent);

    AppModel(Private, Runtime runtime);
    ~AppModel();
    AppModel(const AppModel&) = delete;
    AppModel& operator=(const AppModel&) = delete;

    std::shared_ptr<PanelModel> panel;
    std::shared_ptr<QueueModel> queue;
    std::shared_ptr<PermissionsModel> permissions;
    std::shared_ptr<CaptureStatusModel> capture;
    std::shared_ptr<OrganizationModel> organization;
    std::shared_ptr<SnippetsModel> snippets;
    std::shared_ptr<LedgerModel> ledger;
    std::shared_ptr<Preferences> preferences;
    std::shared_ptr<OnboardingModel> onboarding;
    std::shared_ptr<ProfilesModel> profiles;
    std::shared_ptr<HotkeyCoordinator> hotkeys;
    std::shared_ptr<AppLockModel> appLock;
    std::shared_ptr<DataTransferModel> dataTransfer;
    std::shared_ptr<UpdateModel> update;

    Observable<std::shared_ptr<AppAutomationHost>> automationHost;

    std::shared_ptr<QueueCoordinator> queueCoordinator;
    std::shared_ptr<MediaScheduler> media;
    std::shared_ptr<MaintenanceScheduler> maintenance;
    std::shared_ptr<KnownApps> knownApps;
    std::shared_ptr<const TimeSource> time;
    std::optional<AutomationServices> automationServices;
    std::optional<ActivityLedger> activityLedger;
    std::optional<DiagnosticsSources> diagnosticsSources;
    std::shared_ptr<KeyboardLayoutResolving> keyboard;

    std::vector<ClipSummary> scanWindow; // newest first
    bool scanWindowHoldsAll = true;
    std::shared_ptr<SearchSessionProtocol> scanSession;
    std::shared_ptr<ClipStore> scanClips;

    std::shared_ptr<AppShell> shell() const { return shell_.lock(); }
    // Also given to the panel and the hotkey coordinator for their window operations.
    void setShell(const std::shared_ptr<AppShell>& shell);

    // Copy-only by choice, or because pastes cannot be sent without the accessibility grant.
    bool isCopyOnly() const;

    // The quit sequence: settles the panel's pending deletions, stops both schedulers so no
    // background job runs while the services close, then ends every long-lived task.
    Task<void> shutdown();

private:
    // The lock closed: nothing of the library may stay on screen.
    void handleLockEngaged();
    void rearmHotkeyObservation();
    static Task<void> restartHotkeys(std::weak_ptr<AppModel> weak);

    Runtime runtime_;
    std::weak_ptr<AppShell> shell_;
    std::vector<TaskHandle> tasks_;
    Subscription hotkeysObservation_;
};

} // namespace tavlo
