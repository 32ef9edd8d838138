// The root model's assemblies of what works behind the panel: the paste queue, the hotkeys, the
// background schedulers, import and export, and automation.
#include "TavloAppCore/AppModelLaunch.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "TavloAppCore/AppAutomationHost.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/ArchiveTransferAdapters.h"
#include "TavloAppCore/BackgroundWorkDeferral.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/MaintenanceScheduler.h"
#include "TavloAppCore/MediaScheduler.h"
#include "TavloAppCore/MissingLink.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/QueueCoordinator.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SensitiveTextConsent.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloSettings/LedgerRetention.h"
#include "TavloSettings/Preferences.h"
#include "TavloSystem/FrontmostAppTracking.h"

namespace tavlo {

namespace {

// Without an activity monitor nothing defers.
std::function<bool()> defaultDeferral(const std::shared_ptr<SystemActivityMonitoring>& activity)
{
    if (activity)
        return backgroundWorkDeferral(activity);
    // The schedulers get a callable in either case, never an empty std::function, so they can call
    // it without testing it first.
    return [] { return false; };
}

// Read afresh at each call, so a change to the OCR preferences shows in the next answer. The weak
// pointer comes by value because a coroutine keeps its by-value parameters in its own frame,
// whatever becomes of the closure that called it.
Task<MediaScheduler::Settings> mediaSettings(std::weak_ptr<Preferences> weak)
{
    const auto preferences = weak.lock();
    // Once the preferences are gone the answer is OCR off with no languages, not an error.
    if (!preferences)
        co_return MediaScheduler::Settings{false, {}};
    co_return MediaScheduler::Settings{preferences->ocrEnabled.get(), preferences->ocrLanguages.get()};
}

// Asked for at each call, like mediaSettings, so a new retention choice needs no rebuilt
// scheduler. When the preferences are gone, the duration is that of a default-constructed
// LedgerRetention.
Task<Duration> ledgerRetention(std::weak_ptr<Preferences> weak)
{
    const auto preferences = weak.lock();
    co_return duration(preferences ? preferences->ledgerRetention.get() : LedgerRetention{});
}

// The bundle identifier is a named value (see rule 2 in Task.h): made inside the co_await, it was
// freed twice on every intercepted paste.
Task<void> recordInterceptedPaste(ActivityLedger activity, std::shared_ptr<FrontmostAppTracking> frontmost)
{
    // Both ways of not knowing the application, no tracker or a tracker that answers nothing,
    // leave this empty. The paste is still recorded then, with no bundle identifier.
    std::optional<AppIdentity> app;
    if (frontmost)
        app = co_await frontmost->current();
    std::optional<std::string> bundleID;
    if (app)
        bundleID = app->bundleID;
    co_await activity.record(std::move(bundleID));
}

} // namespace

// Needs the activity ledger, permissions and panel in place: the ledger is dereferenced here, and
// the other two are handed to the coordinator as they stand now.
void AppModel::assembleQueue(const Launch& launch)
{
    const AppEnvironment& env = launch.env;
    // Checked before either object is built, since the coordinator below is handed the
    // interceptor.
    requireLink(env.interceptor, environmentOwner, "interceptor");
    MainExecutor& main = runtime_.main;

    // The queue model and its coordinator point at each other: the coordinator, built second, is
    // handed the model; the model finds the coordinator through the root when it pastes.
    queue = QueueModel::make(
        env.queue, launch.preferences, launch.queueState, main, runtime_.clock,
        QueueModel::Links{laterLink<QueuePasting>(weak_from_this(), [](const AppModel& root) { return root.queueCoordinator; })});
    // The coordinator gets this wrapper in place of env.paste, which ties its pastes to the ledger
    // and the frontmost application. Intercepted pastes take the other way in, through
    // onInterceptedPaste below.
    auto recordingPaste = std::make_shared<ActivityLedger::RecordingPaste>(env.paste, *activityLedger, env.frontmost);
    // The onInterceptedPaste closure holds its own ledger value and tracker pointer, not the root,
    // so it adds no ownership cycle. recordInterceptedPaste takes both by value, so a recording
    // under way does not depend on the closure.
    queueCoordinator = QueueCoordinator::make(
        {env.queue, env.interceptor, env.clips, recordingPaste, launch.synthesizer, launch.activity}, launch.preferences, main,
        runtime_.clock,
        QueueCoordinator::Links{
            .model = queue,
            .permissions = permissions,
            .panel = panel,
            .onInterceptedPaste = [activity = *activityLedger,
                                   frontmost = env.frontmost] { return recordInterceptedPaste(activity, frontmost); },
        });
}

void AppModel::assembleHotkeys(const Launch& launch)
{
    // Panel, queue, capture, snippets, the peek strip and the panel action runner are passed as
    // they are at this moment, so they must be assembled first. Only the shell is looked up at
    // each use, because it comes after every model.
    hotkeys = HotkeyCoordinator::make(panel, queue, capture, launch.preferences, runtime_.main, runtime_.clock,
                                      HotkeyCoordinator::Links{
                                          .profileStore = launch.env.profiles,
                                          .keystrokes = launch.synthesizer,
                                          .transforms = launch.env.transforms,
                                          .shell = laterLink<AppShell>(weak_from_this(), [](const AppModel& root) { return root.shell(); }),
                                          .peek = peekStrip_,
                                          .panelActions = panelActionRunner_,
                                          .snippets = snippets,
                                      });
    rearmHotkeyObservation();
}

// The launch is taken by reference, and a coroutine does not prolong its life: the caller must
// keep it until this task has finished.
Task<void> AppModel::assembleSchedulers(const Launch& launch)
{
    const AppEnvironment& env = launch.env;
    // The closures below hold the preferences weakly, so a scheduler does not keep them alive.
    // Each helper locks the pointer when it is called and has a fallback.
    const std::weak_ptr<Preferences> weakPreferences = launch.preferences;
    // A mediaShouldDefer given in the options replaces the activity check for media work only;
    // maintenance below uses the default in either case.
    media =
        MediaScheduler::make({env.clips, env.thumbnails, env.textRecognizer, [weakPreferences] { return mediaSettings(weakPreferences); },
                              launch.options.mediaShouldDefer ? launch.options.mediaShouldDefer : defaultDeferral(launch.activity)},
                             runtime_.clock, runtime_.background);
    maintenance = MaintenanceScheduler::make({env.privacy, env.maintenance, env.thumbnails, env.ledger, env.time,
                                              [weakPreferences] { return ledgerRetention(weakPreferences); },
                                              defaultDeferral(launch.activity), launch.options.maintenancePassEnded},
                                             runtime_.clock, runtime_.background);
    // Both schedulers are already stored by now, so the members are set even when maintenance is
    // not to start. In that case the task ends without waiting for anything.
    if (launch.options.startsMaintenance)
        co_await maintenance->start(maintenanceFirstDelay, maintenanceInterval);
}

void AppModel::assembleDataTransfer(const Launch& launch)
{
    const AppEnvironment& env = launch.env;
    // The root holds this model, so didImport captures the root weakly; a strong pointer would
    // form a cycle and neither would be released. The snippets link is the store from the
    // environment, not the root's snippets model.
    dataTransfer = DataTransferModel::make(runtime_.main, runtime_.background,
                                           DataTransferModel::Links{
                                               .archive = env.archive,
                                               .ledger = env.ledger,
                                               .time = env.time,
                                               .organization = env.organization,
                                               .snippets = env.snippetsStore,
                                               .profiles = env.profiles,
                                               .preferences = launch.preferences,
                                               .makeClassifier = env.makeClassifier,
                                               .contentHash = env.contentHash,
                                               .didImport = [weakSelf = weak_from_this()] { return reloadAfterImport(weakSelf); },
                                               .exporterFactory = makeArchiveExporter,
                                               .importerFactory = makeArchiveImporter,
                                           });
}

// Expects the lock model and the activity ledger to be set already. Every closure that reaches the
// root from here holds it weakly, because the root owns what is built.
void AppModel::assembleAutomation(const Launch& launch)
{
    const AppEnvironment& env = launch.env;
    const std::weak_ptr<AppModel> weakSelf = weak_from_this();
    sensitiveTextConsent = SensitiveTextConsent::make(
        runtime_.main, runtime_.clock,
        SensitiveTextConsent::Links{
            .isLocked =
                [lock = std::weak_ptr<AppLockModel>(appLock)] {
                    const auto model = lock.lock();
                    return model && model->isLockedNow();
                },
            .record = [ledger = activityLedger](std::string detail) { return recordConsent(ledger, std::move(detail)); },
        });
    // The host has a recording wrapper of its own around env.paste, separate from the queue
    // coordinator's but writing through the same ledger.
    automationHost.set(std::make_shared<AppAutomationHost>(AppAutomationHost::Services{
        .clips = env.clips,
        .search = env.search,
        .paste = std::make_shared<ActivityLedger::RecordingPaste>(env.paste, *activityLedger, env.frontmost),
        .transforms = env.transforms,
        .organization = env.organization,
        .profiles = env.profiles,
        .handler = [weakSelf](AutomationCommand command) { return handleAutomation(weakSelf, std::move(command)); },
        .authorizer = [weakSelf](AutomationAccess access) { return authorizeAutomation(weakSelf, std::move(access)); },
        .diagnostics = [weakSelf] { return diagnosticsReport(weakSelf); },
        .sensitiveTextConsent = [weakSelf](AutomationCaller caller) { return consentToSensitiveText(weakSelf, std::move(caller)); },
    }));
    // Without system adapters the keystroke poster is null, while the services themselves are
    // present. CreateClip then still works, as it needs only the capture service, but
    // pasteClipboard throws AutomationError::failed.
    automationServices = AutomationServices{env.capture, launch.adapters ? launch.adapters->pasteKeystrokes : nullptr};
    diagnosticsSources = DiagnosticsSources{env.frontmost, env.ledger, env.captureDiagnostics, env.trust, env.appInfo, env.keyboard};
    sealingKeyInFile = env.sealingKeyInFile;
}

} // namespace tavlo
