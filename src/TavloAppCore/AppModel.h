// The root of the application core: one per running application, built once at launch.
//
// It owns every main-thread model that the views, the menu-bar item, the hotkeys and the
// automation channels read, the two background schedulers, the queue coordinator and the
// automation host. The models point at each other only weakly and every task and hook the root
// installs holds it weakly, so releasing the root releases the whole graph.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/JoinableTask.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/ActivityLedger.h"
#include "TavloAutomation/AutomationAccess.h"
#include "TavloAutomation/AutomationClient.h"
#include "TavloAutomation/AutomationCaller.h"
#include "TavloAutomation/AutomationCommand.h"
#include "TavloAppCore/AppEnvironment.h"
#include "TavloAppCore/DiagnosticsSources.h"
#include "TavloAppCore/MenuBarState.h"
#include "TavloAppCore/PanelBannerState.h"
#include "TavloAppCore/PanelOpenSource.h"
#include "TavloAppCore/PanelScope.h"
#include "TavloAppCore/PreviewScenario.h"
#include "TavloAppCore/ScriptingRemembered.h"
#include "TavloAppCore/SecureInputNotice.h"
#include "TavloAppCore/SystemAdapters.h"
#include "TavloAutomation/ScriptingCatalog.h"
#include "TavloDomain/CaptureState.h"
#include "TavloDomain/ClipChange.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/CopyMerge.h"
#include "TavloDomain/DroppedSensitiveCopy.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/OrganizationChange.h"
#include "TavloDomain/QueueState.h"
#include "TavloDomain/SkippedCopy.h"
#include "TavloSystem/SystemActivityEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tavlo {

class AppAutomationHost;
class AppLockModel;
class AppShell;
class CaptureStatusModel;
class ConfigurationHandOver;
class ContinuousClock;
class CopyOnly;
class DataTransferModel;
class Executor;
class HotkeyCoordinator;
class KeyNameCache;
class KeystrokeSynthesizing;
class KnownApps;
class LedgerModel;
class MainExecutor;
class MaintenanceScheduler;
class MediaScheduler;
class MenuClipCaches;
class OnboardingModel;
class PanelActions;
class PeekModel;
class PeekStrip;
class OrganizationModel;
class PanelModel;
class PasteKeystrokePoster;
struct PanelServices;
class PermissionsModel;
class Preferences;
class ProfilesModel;
class QueueCoordinator;
class QueueModel;
class SearchSessionProtocol;
class SensitiveTextConsent;
class SystemActivityMonitoring;
class SnippetsModel;
class SubstringScanWindow;
class UpdateModel;

class AppModel : public std::enable_shared_from_this<AppModel> {
    struct Private { };

public:
    // How a live model is assembled.
    struct LiveOptions {
        std::shared_ptr<SearchSessionProtocol> session; // used instead of building one
        Duration thumbnailTrimDelay = Duration::seconds(60);
        bool startsMaintenance = true;
        std::function<bool()> mediaShouldDefer; // replaces the media scheduler's own test
        std::function<void()> maintenancePassEnded; // told after each maintenance pass
    };

    // What the automation side drives directly.
    struct AutomationServices {
        std::shared_ptr<CaptureControlling> capture;
        std::shared_ptr<PasteKeystrokePoster> pasteKeystrokes; // may be null
    };

    // Where the models run and sleep; all three must outlive the model. `background` runs the
    // schedulers, the search session and the lock's authentication.
    struct Runtime {
        MainExecutor& main;
        ContinuousClock& clock;
        Executor& background;
    };

    static constexpr std::size_t launchMediaLimit = 50;
    static constexpr std::size_t thumbnailTrimBytes = 8'388'608;
    static constexpr std::int64_t searchPageSize = 60;
    static constexpr Duration maintenanceFirstDelay = Duration::seconds(30);
    static constexpr Duration maintenanceInterval = Duration::seconds(3600);
    static constexpr Duration permissionPollInterval = Duration::seconds(600);
    // Deletions close together share one thumbnail purge.
    static constexpr Duration purgeDelayAfterDeletion = Duration::seconds(10);

    // Reads the services, builds every model with its links, one feature at a time, and starts the
    // long-lived tasks. Throws MissingLink naming the first service of the environment a feature
    // cannot work without when it is not given, and the first failure of the reads a working panel
    // cannot do without: the recent clips, the pinboards, the tags, the snippets and the scan
    // window.
    static Task<std::shared_ptr<AppModel>> make(AppEnvironment env, std::shared_ptr<Preferences> preferences,
                                                std::optional<SystemAdapters> adapters, LiveOptions options, Runtime runtime);
    // With the default options.
    static Task<std::shared_ptr<AppModel>> make(AppEnvironment env, std::shared_ptr<Preferences> preferences,
                                                std::optional<SystemAdapters> adapters, Runtime runtime);
    // Over the user's own settings, without system adapters and with the default options.
    static Task<std::shared_ptr<AppModel>> make(AppEnvironment env, Runtime runtime);
    // The design-time root over a scenario's sample data: every model as its own preview builds it,
    // linked to the others as at launch, with an in-memory settings store and no service or task.
    static std::shared_ptr<AppModel> preview(PreviewScenario scenario, Runtime runtime);

    AppModel(Private, Runtime runtime);
    ~AppModel();
    AppModel(const AppModel&) = delete;
    AppModel& operator=(const AppModel&) = delete;

    std::shared_ptr<PanelModel> panel;
    std::shared_ptr<PeekModel> peek;
    std::shared_ptr<QueueModel> queue;
    std::shared_ptr<PermissionsModel> permissions;
    std::shared_ptr<CaptureStatusModel> capture;
    std::shared_ptr<OrganizationModel> organization;
    std::shared_ptr<SnippetsModel> snippets;
    std::shared_ptr<LedgerModel> ledger;
    std::shared_ptr<Preferences> preferences;
    // Whether pastes only copy, by choice or for want of the paste keystroke; every reader reads
    // it here.
    std::shared_ptr<CopyOnly> copyOnly;
    std::shared_ptr<OnboardingModel> onboarding;
    std::shared_ptr<ProfilesModel> profiles;
    std::shared_ptr<HotkeyCoordinator> hotkeys;
    std::shared_ptr<AppLockModel> appLock;
    // Whether a program asking over automation may have sensitive clips' text; its prompt is the
    // shell's to show.
    std::shared_ptr<SensitiveTextConsent> sensitiveTextConsent;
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
    ScriptingRemembered scriptingRemembered;

    std::shared_ptr<SubstringScanWindow> scanWindow;
    std::shared_ptr<MenuClipCaches> menuCaches;

    // What the user dismissed of the panel's banners during this run.
    PanelBannerState bannerState;
    // Names of key combinations in the current keyboard layout.
    std::shared_ptr<KeyNameCache> keyNames;
    // Whether the sealing key is kept in a private file for want of a keyring (AppEnvironment);
    // empty: never.
    std::function<bool()> sealingKeyInFile;
    // Secure keyboard entry as last seen when the menu-bar menu opened.
    Observable<std::optional<SecureInputNotice>> secureInput;

    std::shared_ptr<AppShell> shell() const { return shell_.lock(); }
    // The panel and the hotkey coordinator find it here for their window operations.
    void setShell(const std::shared_ptr<AppShell>& shell);

    // Asks for a refresh of the menu's pinboard and pinned clips; a burst of requests costs one.
    void refreshPinboardClips();

    // The one banner the panel shows now, or none; and the user's dismissal of one.
    std::optional<PanelBanner> panelBanners() const;
    void dismissBanner(const PanelBanner& banner);
    MenuBarState menuBarState() const;
    // What the menu-bar menu lists; nothing while the application is locked.
    std::vector<ClipSummary> menuBarRecentClips() const;
    std::unordered_map<PinboardID, std::vector<ClipSummary>> menuBarPinboardClips() const;
    std::vector<ClipSummary> menuBarPinnedClips() const;
    // Looks at secure keyboard entry again; the menu-bar item calls it as its menu opens.
    void refreshSecureInput();
    // The notice once secure entry has been on for its whole reporting window; none before.
    std::optional<SecureInputNotice> recentSecureInput() const;
    std::string keyName(const KeyCombo& combo) const;
    Task<void> refreshKeyNames(std::vector<KeyCombo> combos);

    // A pinboard's clips that are not sensitive (of its first page), into the paste queue or pasted
    // in one go, merged, at the application in front. The paste gives none when there is nothing
    // to paste.
    Task<void> pasteAllAsQueue(PinboardID pinboard);
    Task<std::optional<ActionResult>> pasteAllMerged(PinboardID pinboard);

    // Records the request in the activity ledger, then refuses it while locked when it needs the
    // library. Fails with AutomationError.locked only. Finishes without waiting for the entry's
    // commit: the entry is queued on the library's writer before it returns.
    Task<void> checkAutomationAccess(AutomationAccess access);
    // Carries one command out; fails with AutomationError or AutomationFailure.
    Task<void> performAutomation(AutomationCommand command);
    // The access check, then the command when the check passes.
    Task<void> runAutomation(AutomationCommand command, AutomationClient client);
    // The index of the one candidate name the request names; none for no match or several.
    static std::optional<std::size_t> resolveName(std::string_view name, const std::vector<std::string_view>& candidates);

    // Scripting: the recent clips and one clip by identifier fail with AutomationError.locked
    // while locked; boards answer even then.
    std::vector<ScriptingCatalog::Clip> scriptingRecentClips();
    std::optional<ScriptingCatalog::Clip> scriptingClip(std::string_view identifier);
    void rememberScriptingClips(const std::vector<ScriptingRequests::Clip>& records);
    void updateScriptingRemembered(const ClipChange& change);
    std::vector<ScriptingRequests::Board> scriptingBoards() const;
    static std::string transformTitle(const TransformID& transform);

    // The panel's actions as automation runs them (chains); the model's own runner unless replaced.
    std::weak_ptr<PanelActions> panelActions;

    // The quit sequence: settles the panel's pending deletions, stops both schedulers so no
    // background job runs while the services close, then ends every long-lived task.
    Task<void> shutdown();

private:
    // Owners of the ports the hotkey coordinator, the snippets model and automation hold weakly.
    std::shared_ptr<PeekStrip> peekStrip_;
    std::shared_ptr<PanelActions> panelActionRunner_;

    // One subscription to each change stream, taken before the launch reads so nothing published
    // meanwhile is lost.
    struct Streams {
        AsyncStream<ClipChange> clips;
        AsyncStream<OrganizationChange> organization;
        AsyncStream<CaptureState> engine;
        AsyncStream<CaptureState> policy;
        AsyncStream<SkippedCopy> skippedCopies;
        AsyncStream<CopyMerge> copyMerges;
        AsyncStream<QueueState> queue;
        AsyncStream<std::optional<AppIdentity>> frontApps;
        AsyncStream<DroppedSensitiveCopy> droppedSensitiveCopies;
    };

    // What the launch read and was given, shared by the assemblies; defined with them.
    struct Launch;
    static Task<Launch> readLaunch(AppEnvironment env, std::shared_ptr<Preferences> preferences, std::optional<SystemAdapters> adapters,
                                   LiveOptions options);
    // One assembly per feature, in the order `make` runs them. Each builds its models with the
    // links they need and checks the services it cannot work without; links to models of later
    // features are looked up when used, so no assembly depends on what a later one sets.
    Task<void> assemblePrivacy(const Launch& launch);
    // The panel's services, with the live search over the organization's names and the scan window.
    Task<PanelServices> assembleSearch(const Launch& launch);
    Task<void> assemblePanel(const Launch& launch);
    void assembleSnippets(const Launch& launch);
    void assembleQueue(const Launch& launch);
    void assembleHotkeys(const Launch& launch);
    Task<void> assembleSchedulers(const Launch& launch);
    void assembleDataTransfer(const Launch& launch);
    void assembleAutomation(const Launch& launch);
    // The long-lived tasks and the first work of a launch, once every model exists.
    Task<void> start(Streams streams, const Launch& launch);
    // Matches the queue's interception to the current state, once the queue coordinator exists.
    void refreshInterception();
    // What a model calls after deleting clips: one thumbnail purge a while later.
    std::function<void()> purgeAfterDeletions();

    void startStreamTasks(Streams streams, const std::shared_ptr<SystemActivityMonitoring>& activity);
    static Task<void> followClipChanges(std::weak_ptr<AppModel> weak, AsyncStream<ClipChange> changes);
    Task<void> handleClipChange(ClipChange change);
    static Task<void> followOrganizationChanges(std::weak_ptr<AppModel> weak, AsyncStream<OrganizationChange> changes);
    Task<void> handleOrganizationChange(OrganizationChange change);
    static Task<void> followEngineStates(std::weak_ptr<CaptureStatusModel> weak, AsyncStream<CaptureState> states);
    static Task<void> followPolicyStates(std::weak_ptr<CaptureStatusModel> weak, AsyncStream<CaptureState> states);
    static Task<void> followSkippedCopies(std::weak_ptr<PanelModel> weak, AsyncStream<SkippedCopy> copies);
    static Task<void> followCopyMerges(std::weak_ptr<AppModel> weak, AsyncStream<CopyMerge> merges);
    static Task<void> followDroppedSensitiveCopies(std::weak_ptr<CaptureStatusModel> weak, AsyncStream<DroppedSensitiveCopy> copies);
    static Task<void> followQueueStates(std::weak_ptr<AppModel> weak, AsyncStream<QueueState> states);
    static Task<void> followFrontApps(std::weak_ptr<PanelModel> weak, AsyncStream<std::optional<AppIdentity>> apps);
    static Task<void> followSystemActivity(std::weak_ptr<AppModel> weak, AsyncStream<SystemActivityEvent> events);
    void handleSystemActivity(SystemActivityEvent event);

    AppStatusSnapshot statusSnapshot() const;

    // Opens the panel model, then the shell's window when there is a shell.
    void showPanel(PanelOpenSource source, std::optional<PanelScope> scope = std::nullopt);
    Task<void> showClip(ClipID clip);
    Task<void> runChain(TransformChainID chain);
    Task<void> pasteClipboard();
    // The lock closed: nothing of the library may stay on screen.
    void handleLockEngaged();
    void rearmHotkeyObservation();
    static Task<void> restartHotkeys(std::weak_ptr<AppModel> weak);
    // The automation host's entry points; they do nothing once the root is gone.
    static Task<void> handleAutomation(std::weak_ptr<AppModel> weak, AutomationCommand command);
    static Task<void> authorizeAutomation(std::weak_ptr<AppModel> weak, AutomationAccess access);
    static Task<bool> consentToSensitiveText(std::weak_ptr<AppModel> weak, AutomationCaller caller);
    static Task<void> recordConsent(std::optional<ActivityLedger> ledger, std::string detail);
    static Task<std::string> diagnosticsReport(std::weak_ptr<AppModel> weak);
    // An import may have brought pinboards, snippets and profiles.
    static Task<void> reloadAfterImport(std::weak_ptr<AppModel> weak);

    Runtime runtime_;
    std::weak_ptr<AppShell> shell_;
    std::shared_ptr<ClipStore> clipStore_;
    std::vector<JoinableTask> tasks_;
    Subscription hotkeysObservation_;
    // What the root follows of other models: the panel's phase and the permissions.
    std::vector<Subscription> modelObservations_;
    std::shared_ptr<ConfigurationHandOver> configurationHandOver_;
    std::shared_ptr<SystemActivityMonitoring> activityMonitor_;
};

} // namespace tavlo
