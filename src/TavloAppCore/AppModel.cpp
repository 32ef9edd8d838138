#include "TavloAppCore/AppModel.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Text/Calendar.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/AppAutomationHost.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/BackgroundWorkDeferral.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/KeyNameCache.h"
#include "TavloAppCore/KnownApps.h"
#include "TavloAppCore/LedgerModel.h"
#include "TavloAppCore/MaintenanceScheduler.h"
#include "TavloAppCore/MediaScheduler.h"
#include "TavloAppCore/MenuClipCaches.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelActionRunner.h"
#include "TavloAppCore/PeekModel.h"
#include "TavloAppCore/PeekModelStrip.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/PreferenceMapping.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/QueueCoordinator.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloAppCore/SubstringScanWindow.h"
#include "TavloAppCore/UpdateModel.h"
#include "TavloDomain/CaptureControlling.h"
#include "TavloDomain/PrivacyControlling.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/OrganizationStore.h"
#include "TavloDomain/QueueControlling.h"
#include "TavloDomain/SnippetStore.h"
#include "TavloDomain/UserAuthenticating.h"
#include "TavloSearch/SearchSession.h"
#include "TavloSettings/LedgerRetention.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/PermissionChecking.h"
#include "TavloDomain/Transforming.h"

#include <algorithm>

namespace tavlo {

namespace {

// Without an activity monitor nothing defers.
std::function<bool()> defaultDeferral(const std::optional<SystemAdapters>& adapters)
{
    if (adapters && adapters->activity)
        return backgroundWorkDeferral(adapters->activity);
    return [] { return false; };
}

// Read from the search session's executor as well, hence through the resolver's locked snapshot.
std::function<std::vector<Pinboard>()> pinboardsOf(std::weak_ptr<OrganizationModel> weak)
{
    return [weak] {
        const auto model = weak.lock();
        return model ? model->resolverSnapshot().pinboards : std::vector<Pinboard>{};
    };
}

Task<void> trimThumbnails(std::function<Task<void>(std::int64_t)> trim)
{
    if (trim)
        co_await trim(static_cast<std::int64_t>(AppModel::thumbnailTrimBytes));
}

Task<MediaScheduler::Settings> mediaSettings(std::weak_ptr<Preferences> weak)
{
    const auto preferences = weak.lock();
    if (!preferences)
        co_return MediaScheduler::Settings{false, {}};
    co_return MediaScheduler::Settings{preferences->ocrEnabled.get(), preferences->ocrLanguages.get()};
}

Task<Duration> ledgerRetention(std::weak_ptr<Preferences> weak)
{
    const auto preferences = weak.lock();
    co_return duration(preferences ? preferences->ledgerRetention.get() : LedgerRetention{});
}

Task<void> purgeAfterDeletion(std::shared_ptr<MaintenanceScheduler> maintenance)
{
    co_await maintenance->schedulePurge(AppModel::purgeDelayAfterDeletion);
}

Task<void> recordInterceptedPaste(ActivityLedger activity, std::shared_ptr<FrontmostAppTracking> frontmost)
{
    std::optional<AppIdentity> app;
    if (frontmost)
        app = co_await frontmost->current();
    co_await activity.record(app ? std::optional<std::string>(app->bundleID) : std::nullopt);
}

} // namespace

// Until make fills them: the system clock, and key names in the fixed form only.
AppModel::AppModel(Private, Runtime runtime)
    : time(std::make_shared<SystemTimeSource>()), keyNames(KeyNameCache::make(nullptr)), runtime_(runtime)
{
}

AppModel::~AppModel()
{
    for (TaskHandle& task : tasks_)
        task.cancel();
}

Task<std::shared_ptr<AppModel>> AppModel::make(AppEnvironment env, std::shared_ptr<Preferences> preferences,
                                               std::optional<SystemAdapters> adapters, LiveOptions options,
                                               Runtime runtime)
{
    const std::shared_ptr<KeystrokeSynthesizing> synthesizer = adapters ? adapters->synthesizer : nullptr;
    const std::shared_ptr<SystemActivityMonitoring> activityMonitor = adapters ? adapters->activity : nullptr;

    Streams streams{env.clips->changes(),         env.organization->changes(), env.capture->stateChanges(),
                    env.privacy->stateChanges(),  env.capture->skippedCopies(),  env.capture->copyMerges(),
                    env.queue->stateChanges(),    env.frontmost->changes()};

    std::vector<ClipSummary> recent = co_await env.clips->recentSummaries(static_cast<std::int64_t>(PanelModel::warmLimit));
    std::vector<Pinboard> pinboards = co_await env.organization->pinboards();
    std::vector<Tag> tags = co_await env.organization->tags();
    std::vector<Snippet> snippetList = co_await env.snippetsStore->snippets();
    const PermissionStatus permissionStatus = co_await env.permissionsChecker->trustSnapshot();
    const CaptureState captureState = co_await env.capture->state();
    const QueueState queueState = co_await env.queue->state();
    std::optional<AppIdentity> front = co_await env.frontmost->current();

    auto organization = OrganizationModel::make(env.organization, env.time, std::move(pinboards), std::move(tags),
                                                runtime.main);
    organization->search = env.search;
    try {
        auto counts = co_await env.organization->tagCounts();
        organization->tagUsage.set(std::move(counts));
    } catch (const std::exception&) {
        // The counts only order the tag list; the model works without them.
    }

    auto knownApps = std::make_shared<KnownApps>(recent);
    std::weak_ptr<OrganizationModel> weakOrganization = organization;
    QueryParser parser(
        [knownApps] { return knownApps->apps(); },
        pinboardsOf(weakOrganization),
        [weakOrganization] {
            const auto model = weakOrganization.lock();
            return model ? model->resolverSnapshot().tags : std::vector<Tag>{};
        },
        env.time, Calendar(currentTimeZoneIdentifier(), Locale::current().identifier()));
    std::shared_ptr<SearchSessionProtocol> session = options.session;
    if (!session)
        session = SearchSession::make(env.search, parser, searchPageSize, SearchSession::defaultRelevanceDebounce,
                                      env.time, runtime.background, runtime.clock);
    std::vector<ClipSummary> scan =
        co_await env.clips->recentSummaries(static_cast<std::int64_t>(SubstringScanWindow::capacity));
    auto scanWindow = SubstringScanWindow::make(session, env.clips, runtime.main);
    co_await scanWindow->fill(std::move(scan));

    PanelServices panelServices{
        .clips = env.clips,
        .search = env.search,
        .session = session,
        .parser = parser,
        .profiles = env.profiles,
        .organization = env.organization,
        .paste = env.paste,
        .queue = env.queue,
        .transforms = env.transforms,
        .thumbnails = env.thumbnails,
        .ledger = env.ledger,
        .capture = env.capture,
        .frontmost = env.frontmost,
        .activity = activityMonitor,
        .time = env.time,
        .trimThumbnailCache = [trim = env.trimThumbnailMemory] { return trimThumbnails(trim); },
        .trimDelay = options.thumbnailTrimDelay,
        .makeClassifier = env.makeClassifier,
        .contentHash = env.contentHash,
        .pdfPageCount = env.pdfPageCount,
    };
    auto panel = PanelModel::make(std::move(panelServices), preferences, recent, front, runtime.main, runtime.clock);
    auto queue = QueueModel::make(env.queue, preferences, queueState, runtime.main, runtime.clock);
    auto permissions = PermissionsModel::make(permissionStatus, {env.permissionsChecker, env.ledger, env.time},
                                              runtime.main, runtime.clock);
    // Named, and the folder assigned: g++ 12 leaves an optional member of a braced temporary in a
    // coroutine unset.
    CaptureStatusModel::Services captureServices{env.capture, env.privacy, env.maintenance, env.ledger, env.time,
                                                 adapters ? adapters->pasteboard : nullptr};
    captureServices.backups = env.paths.backups;
    auto capture = CaptureStatusModel::make(std::move(captureServices), captureState, runtime.main, runtime.clock);
    capture->preferences = preferences;

    ActivityLedger activity(env.ledger, env.permissionsChecker, env.time);
    auto recordingPaste = std::make_shared<ActivityLedger::RecordingPaste>(env.paste, activity, env.frontmost);
    auto snippets = SnippetsModel::make({env.snippetsStore, env.templates, recordingPaste, synthesizer, env.time, env.clips},
                                        preferences, std::move(snippetList));
    auto profiles = ProfilesModel::make({}, {}, {}, env.transforms ? env.transforms->transformDescriptors()
                                                                   : std::vector<TransformDescriptor>{},
                                        runtime.main);
    profiles->store = env.profiles;
    profiles->time = env.time;
    co_await profiles->reload();

    auto self = std::make_shared<AppModel>(Private{}, runtime);
    self->panel = panel;
    self->queue = queue;
    self->permissions = permissions;
    self->capture = capture;
    self->organization = organization;
    self->snippets = snippets;
    self->ledger = std::make_shared<LedgerModel>(env.ledger);
    self->preferences = preferences;
    self->onboarding = OnboardingModel::make(runtime.main, runtime.clock);
    self->profiles = profiles;
    self->appLock = std::make_shared<AppLockModel>(false, AuthenticationAvailability::unavailable, runtime.main,
                                                   runtime.background);
    self->dataTransfer = DataTransferModel::make(runtime.main, runtime.background);
    self->update = std::make_shared<UpdateModel>(runtime.main);
    self->appLock->preferences = preferences;
    self->hotkeys = HotkeyCoordinator::make(panel, queue, capture, preferences, runtime.main, runtime.clock);
    self->peek = std::make_shared<PeekModel>();
    self->peek->panel = panel;
    self->peek->preferences = preferences;
    self->peekStrip_ = std::make_shared<PeekModelStrip>(self->peek);
    self->panelActionRunner_ = std::make_shared<PanelActionRunner>(panel);
    self->hotkeys->peek = self->peekStrip_;
    self->hotkeys->panelActions = self->panelActionRunner_;
    snippets->panelActions = self->panelActionRunner_;
    self->panelActions = self->panelActionRunner_;
    const std::weak_ptr<AppModel> weakSelf = self;

    panel->organizationModel = organization;
    panel->snippetsModel = snippets;
    panel->permissions = permissions;
    panel->queueModel = queue;
    self->onboarding->permissions = permissions;
    self->onboarding->capture = capture;
    self->onboarding->panel = panel;
    self->onboarding->preferences = preferences;
    snippets->panel = panel;
    panel->appLock = self->appLock;
    self->appLock->onLock = [weakSelf] {
        if (const auto model = weakSelf.lock())
            model->handleLockEngaged();
    };
    self->time = env.time;
    self->keyboard = env.keyboard;
    self->keyNames = KeyNameCache::make(env.keyboard);
    self->activityMonitor_ = activityMonitor;
    self->knownApps = knownApps;
    self->activityLedger = activity;
    capture->activityLedger = activity;
    panel->activityLedger = activity;
    const std::weak_ptr<OnboardingModel> weakOnboarding = self->onboarding;
    panel->onPasted = [weakOnboarding](bool shapeChosen, bool transformed) {
        if (const auto onboarding = weakOnboarding.lock())
            onboarding->notePaste(shapeChosen, transformed);
    };

    self->appLock->authenticator = env.authenticator;
    self->appLock->time = env.time;
    self->appLock->isLocked.set(preferences && preferences->appLockEnabled.get());
    if (env.authenticator) {
        const AuthenticationAvailability availability = co_await env.authenticator->availability();
        self->appLock->availability.set(availability);
    }

    auto& transfer = *self->dataTransfer;
    transfer.archive = env.archive;
    transfer.ledger = env.ledger;
    transfer.time = env.time;
    transfer.organization = env.organization;
    transfer.snippets = env.snippetsStore;
    transfer.profiles = env.profiles;
    transfer.preferences = preferences;
    transfer.makeClassifier = env.makeClassifier;
    transfer.contentHash = env.contentHash;
    transfer.didImport = [weakSelf] { return reloadAfterImport(weakSelf); };
    capture->storageSpace = env.storageSpace;
    capture->setTextOnly = env.setTextOnly;
    capture->setReadWhenAccessUndetermined = env.setReadWhenAccessUndetermined;

    self->scanWindow = scanWindow;
    self->clipStore_ = env.clips;
    self->menuCaches = MenuClipCaches::make(
        MenuClipCaches::Sources{env.search,
                                pinboardsOf(weakOrganization),
                                [weakPanel = std::weak_ptr<PanelModel>(panel)] {
                                    const auto model = weakPanel.lock();
                                    return model ? model->warm() : std::vector<ClipSummary>{};
                                }},
        runtime.main, runtime.clock);
    co_await capture->refreshDiskSpace();

    self->hotkeys->profileStore = env.profiles;
    self->hotkeys->keystrokes = synthesizer;
    self->hotkeys->snippets = snippets;

    auto coordinator = QueueCoordinator::make({env.queue, env.interceptor, env.clips, recordingPaste, synthesizer,
                                               activityMonitor},
                                              preferences, runtime.main, runtime.clock);
    coordinator->model = queue;
    coordinator->onInterceptedPaste = [activity, frontmost = env.frontmost] {
        return recordInterceptedPaste(activity, frontmost);
    };
    coordinator->permissions = permissions;
    coordinator->panel = panel;
    queue->coordinator = coordinator;
    self->queueCoordinator = coordinator;

    const std::weak_ptr<Preferences> weakPreferences = preferences;
    self->media = MediaScheduler::make(
        {env.clips, env.thumbnails, env.textRecognizer, [weakPreferences] { return mediaSettings(weakPreferences); },
         options.mediaShouldDefer ? options.mediaShouldDefer : defaultDeferral(adapters)},
        runtime.clock, runtime.background);
    self->maintenance = MaintenanceScheduler::make(
        {env.privacy, env.maintenance, env.thumbnails, env.ledger, env.time,
         [weakPreferences] { return ledgerRetention(weakPreferences); }, defaultDeferral(adapters)},
        runtime.clock, runtime.background);
    if (options.startsMaintenance)
        co_await self->maintenance->start(maintenanceFirstDelay, maintenanceInterval);

    const auto purge = [maintenance = self->maintenance, &main = runtime.main] {
        spawnDetached(main, purgeAfterDeletion(maintenance));
    };
    panel->onClipsDeleted = purge;
    capture->onClipsDeleted = purge;
    const std::weak_ptr<QueueCoordinator> weakCoordinator = coordinator;
    panel->onPhaseChange = [weakCoordinator, &main = runtime.main](PanelModel::Phase) {
        if (const auto coordinator = weakCoordinator.lock())
            spawnDetached(main, coordinator->updateInterception());
    };
    permissions->onChange = [weakSelf, weakCoordinator, &main = runtime.main](const PermissionStatus& status) {
        if (const auto model = weakSelf.lock())
            model->onboarding->permissionsChanged(status);
        if (const auto coordinator = weakCoordinator.lock())
            spawnDetached(main, coordinator->updateInterception());
    };
    profiles->onHotkeysChanged = [weakSelf, &main = runtime.main] { spawnDetached(main, restartHotkeys(weakSelf)); };
    self->rearmHotkeyObservation();

    profiles->onProfilesChanged = [previous = std::move(profiles->onProfilesChanged), privacy = env.privacy,
                                   &main = runtime.main] {
        if (previous)
            previous();
        spawnDetached(main, privacy->reloadProfiles());
    };
    self->automationHost.set(std::make_shared<AppAutomationHost>(AppAutomationHost::Services{
        .clips = env.clips,
        .search = env.search,
        .paste = std::make_shared<ActivityLedger::RecordingPaste>(env.paste, activity, env.frontmost),
        .transforms = env.transforms,
        .organization = env.organization,
        .profiles = env.profiles,
        .handler = [weakSelf](AutomationCommand command) { return handleAutomation(weakSelf, std::move(command)); },
        .authorizer = [weakSelf](AutomationAccess access) { return authorizeAutomation(weakSelf, std::move(access)); },
        .diagnostics = [weakSelf] { return diagnosticsReport(weakSelf); },
    }));
    self->automationServices = AutomationServices{env.capture, adapters ? adapters->pasteKeystrokes : nullptr};
    self->diagnosticsSources =
        DiagnosticsSources{env.frontmost, env.ledger, env.captureDiagnostics, env.trust, env.appInfo};

    self->startStreamTasks(std::move(streams), activityMonitor);
    if (env.updateCaptureConfiguration)
        self->observeCaptureInputs(env.updateCaptureConfiguration);
    if (env.sealPendingClips)
        self->tasks_.push_back(spawn(runtime.background, env.sealPendingClips()));

    self->refreshPinboardClips();
    permissions->startPeriodicPolling(permissionPollInterval);
    co_await coordinator->updateInterception();
    const std::size_t offered = std::min(recent.size(), launchMediaLimit);
    for (std::size_t index = 0; index < offered; ++index)
        co_await self->media->enqueue(recent[index]);
    co_return self;
}

Task<std::shared_ptr<AppModel>> AppModel::make(AppEnvironment env, std::shared_ptr<Preferences> preferences,
                                               std::optional<SystemAdapters> adapters, Runtime runtime)
{
    return make(std::move(env), std::move(preferences), std::move(adapters), LiveOptions{}, runtime);
}

Task<std::shared_ptr<AppModel>> AppModel::make(AppEnvironment env, Runtime runtime)
{
    auto preferences = std::make_shared<Preferences>(Preferences::makeDefaults(std::string(TavloPaths::bundleIdentifier)));
    return make(std::move(env), std::move(preferences), std::nullopt, LiveOptions{}, runtime);
}

void AppModel::setShell(const std::shared_ptr<AppShell>& shell)
{
    shell_ = shell;
    panel->shell = shell;
    hotkeys->shell = shell;
}

bool AppModel::isCopyOnly() const
{
    if (preferences && preferences->pasteMode.get() == PasteRequest::Mode::copyOnly)
        return true;
    return !permissions->isAccessibilityGranted();
}

void AppModel::refreshPinboardClips()
{
    menuCaches->refresh();
}

void AppModel::handleLockEngaged()
{
    if (peek->isActive.get()) {
        panel->close(PanelCloseReason::escape);
        peek->reset();
    }
    if (queue->state.get().isActive())
        queue->stop();
    if (const auto currentShell = shell())
        currentShell->closePreviewWindows();
}

void AppModel::rearmHotkeyObservation()
{
    if (!preferences)
        return;
    const std::weak_ptr<AppModel> weak = weak_from_this();
    hotkeysObservation_ = preferences->globalHotkeys.observe([weak, &main = runtime_.main](const auto&) {
        spawnDetached(main, restartHotkeys(weak));
    });
}

void AppModel::observeCaptureInputs(std::function<Task<void>(CaptureConfiguration)> update)
{
    if (!preferences)
        return;
    updateCaptureConfiguration_ = std::move(update);
    const std::weak_ptr<AppModel> weak = weak_from_this();
    captureInputsObservation_ = PreferenceMapping::observeCaptureInputs(*preferences, [weak, &main = runtime_.main] {
        const auto model = weak.lock();
        if (!model || model->captureConfigurationPending_)
            return;
        model->captureConfigurationPending_ = true;
        spawnDetached(main, pushCaptureConfiguration(weak));
    });
}

// Runs after the setting changes made together (a reset, an import) have all landed, so the engine
// gets their sum once.
Task<void> AppModel::pushCaptureConfiguration(std::weak_ptr<AppModel> weak)
{
    std::function<Task<void>(CaptureConfiguration)> update;
    std::optional<CaptureConfiguration> configuration;
    if (const auto model = weak.lock()) {
        model->captureConfigurationPending_ = false;
        configuration = PreferenceMapping::captureConfiguration(*model->preferences);
        update = model->updateCaptureConfiguration_;
    }
    if (configuration)
        co_await update(std::move(*configuration));
}

Task<void> AppModel::handleAutomation(std::weak_ptr<AppModel> weak, AutomationCommand command)
{
    if (const auto model = weak.lock())
        co_await model->performAutomation(std::move(command));
}

Task<void> AppModel::authorizeAutomation(std::weak_ptr<AppModel> weak, AutomationAccess access)
{
    if (const auto model = weak.lock())
        co_await model->checkAutomationAccess(std::move(access));
}

Task<std::string> AppModel::diagnosticsReport(std::weak_ptr<AppModel> weak)
{
    const auto model = weak.lock();
    if (!model)
        co_return std::string();
    // Named, not a temporary of the awaited call: the compiler destroys such temporaries twice.
    DiagnosticsSources::Models models{model->permissions, model->capture, model->onboarding,
                                      model->panel,       model->preferences, model->time};
    auto text = co_await DiagnosticsSources::report(model->diagnosticsSources, std::move(models));
    co_return text;
}

Task<void> AppModel::reloadAfterImport(std::weak_ptr<AppModel> weak)
{
    const auto model = weak.lock();
    if (!model)
        co_return;
    co_await model->organization->reload();
    co_await model->snippets->reload();
    co_await model->profiles->reload();
}

Task<void> AppModel::restartHotkeys(std::weak_ptr<AppModel> weak)
{
    const auto model = weak.lock();
    if (!model)
        co_return;
    if (const auto center = model->hotkeys->center())
        co_await model->hotkeys->start(center);
}

Task<void> AppModel::shutdown()
{
    co_await panel->finishPendingDeletion();
    if (media)
        co_await media->stop();
    if (maintenance)
        co_await maintenance->stop();
    for (TaskHandle& task : tasks_)
        task.cancel();
    tasks_.clear();
}

} // namespace tavlo
