#include "TavloAppCore/AppModel.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "TavloAppCore/AppModelLaunch.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/ConfigurationHandOver.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/KeyNameCache.h"
#include "TavloAppCore/KnownApps.h"
#include "TavloAppCore/MaintenanceScheduler.h"
#include "TavloAppCore/MediaScheduler.h"
#include "TavloAppCore/MenuClipCaches.h"
#include "TavloAppCore/MissingLink.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PeekModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/QueueCoordinator.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SensitiveTextConsent.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloAppCore/SubstringScanWindow.h"
#include "TavloAppCore/UpdateModel.h"
#include "TavloDomain/CaptureControlling.h"
#include "TavloDomain/PrivacyControlling.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/OrganizationStore.h"
#include "TavloDomain/QueueControlling.h"
#include "TavloDomain/SnippetStore.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/PermissionChecking.h"

#include <algorithm>
#include <iterator>

namespace tavlo {

// Until make fills them: the system clock, and key names in the fixed form only.
AppModel::AppModel(Private, Runtime runtime)
    : time(std::make_shared<SystemTimeSource>()), keyNames(KeyNameCache::make(nullptr)), runtime_(runtime)
{
}

AppModel::~AppModel()
{
    for (const JoinableTask& task : tasks_)
        task.cancel();
}

Task<std::shared_ptr<AppModel>> AppModel::make(AppEnvironment env, std::shared_ptr<Preferences> preferences,
                                               std::optional<SystemAdapters> adapters, LiveOptions options, Runtime runtime)
{
    // What the subscriptions and the launch reads reach; each feature checks the rest itself.
    requireLink(env.clips, environmentOwner, "clips");
    requireLink(env.organization, environmentOwner, "organization");
    requireLink(env.snippetsStore, environmentOwner, "snippetsStore");
    requireLink(env.capture, environmentOwner, "capture");
    requireLink(env.privacy, environmentOwner, "privacy");
    requireLink(env.queue, environmentOwner, "queue");
    requireLink(env.frontmost, environmentOwner, "frontmost");
    requireLink(env.permissionsChecker, environmentOwner, "permissionsChecker");
    requireLink(env.time, environmentOwner, "time");
    requireLink(env.ledger, environmentOwner, "ledger");

    // Taken before the launch reads, so nothing published meanwhile is lost.
    Streams streams{env.clips->changes(),        env.organization->changes(),  env.capture->stateChanges(),
                    env.privacy->stateChanges(), env.capture->skippedCopies(), env.capture->copyMerges(),
                    env.queue->stateChanges(),   env.frontmost->changes(),     env.capture->droppedSensitiveCopies()};
    const Launch launch = co_await readLaunch(std::move(env), std::move(preferences), std::move(adapters), std::move(options));

    auto self = std::make_shared<AppModel>(Private{}, runtime);
    self->preferences = launch.preferences;
    self->time = launch.env.time;
    self->keyboard = launch.env.keyboard;
    self->keyNames = KeyNameCache::make(launch.env.keyboard);
    self->activityMonitor_ = launch.activity;
    self->clipStore_ = launch.env.clips;
    self->knownApps = std::make_shared<KnownApps>(launch.recent);
    self->activityLedger = ActivityLedger(launch.env.ledger, launch.env.permissionsChecker, launch.env.time);

    co_await self->assemblePrivacy(launch);
    co_await self->assemblePanel(launch);
    self->assembleSnippets(launch);
    self->assembleQueue(launch);
    self->assembleHotkeys(launch);
    co_await self->assembleSchedulers(launch);
    self->assembleDataTransfer(launch);
    self->assembleAutomation(launch);
    self->update = std::make_shared<UpdateModel>(runtime.main);
    co_await self->start(std::move(streams), launch);
    co_return self;
}

Task<AppModel::Launch> AppModel::readLaunch(AppEnvironment env, std::shared_ptr<Preferences> preferences,
                                            std::optional<SystemAdapters> adapters, LiveOptions options)
{
    std::vector<ClipSummary> recent = co_await env.clips->recentSummaries(static_cast<std::int64_t>(PanelModel::warmLimit));
    std::vector<Pinboard> pinboards = co_await env.organization->pinboards();
    std::vector<Tag> tags = co_await env.organization->tags();
    std::vector<Snippet> snippets = co_await env.snippetsStore->snippets();
    PermissionStatus permissionStatus = co_await env.permissionsChecker->trustSnapshot();
    CaptureState captureState = co_await env.capture->state();
    QueueState queueState = co_await env.queue->state();
    std::optional<AppIdentity> front = co_await env.frontmost->current();
    std::shared_ptr<KeystrokeSynthesizing> synthesizer = adapters ? adapters->synthesizer : nullptr;
    std::shared_ptr<SystemActivityMonitoring> activity = adapters ? adapters->activity : nullptr;
    Launch launch{
        .env = std::move(env),
        .preferences = std::move(preferences),
        .options = std::move(options),
        .synthesizer = std::move(synthesizer),
        .activity = std::move(activity),
        .recent = std::move(recent),
        .pinboards = std::move(pinboards),
        .tags = std::move(tags),
        .snippets = std::move(snippets),
        .permissionStatus = std::move(permissionStatus),
        .captureState = std::move(captureState),
        .queueState = std::move(queueState),
    };
    // Assigned (see rule 5 in Task.h).
    launch.adapters = std::move(adapters);
    launch.front = std::move(front);
    co_return std::move(launch);
}

// The first work of a launch, once every model exists and links to the others.
Task<void> AppModel::start(Streams streams, const Launch& launch)
{
    tasks_.push_back(JoinableTask::start(runtime_.main, scanWindow->load()));
    startStreamTasks(std::move(streams), launch.activity);
    configurationHandOver_ = ConfigurationHandOver::start(launch.env, runtime_.main);
    if (launch.env.sealPendingClips)
        tasks_.push_back(JoinableTask::start(runtime_.background, launch.env.sealPendingClips()));

    refreshPinboardClips();
    permissions->startPeriodicPolling(permissionPollInterval);
    co_await queueCoordinator->updateInterception();
    const std::size_t offered = std::min(launch.recent.size(), launchMediaLimit);
    for (std::size_t index = 0; index < offered; ++index)
        co_await media->enqueue(launch.recent[index]);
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
    hotkeysObservation_ =
        preferences->globalHotkeys.observe([weak, &main = runtime_.main](const auto&) { spawnDetached(main, restartHotkeys(weak)); });
}

Task<void> AppModel::handleAutomation(std::weak_ptr<AppModel> weak, AutomationCommand command)
{
    const auto model = weak.lock();
    if (!model)
        co_return;
    // Commands come from the socket server's and the bus's threads, and resume wherever the access
    // check's ledger write ended; the models and the panel they open live on the main executor.
    co_await model->runtime_.main.schedule();
    co_await model->performAutomation(std::move(command));
}

Task<void> AppModel::authorizeAutomation(std::weak_ptr<AppModel> weak, AutomationAccess access)
{
    if (const auto model = weak.lock())
        co_await model->checkAutomationAccess(std::move(access));
}

Task<bool> AppModel::consentToSensitiveText(std::weak_ptr<AppModel> weak, AutomationCaller caller)
{
    const auto model = weak.lock();
    if (!model || !model->sensitiveTextConsent)
        co_return false;
    const bool allowed = co_await model->sensitiveTextConsent->decide(std::move(caller));
    co_return allowed;
}

Task<void> AppModel::recordConsent(std::optional<ActivityLedger> ledger, std::string detail)
{
    if (ledger)
        co_await ledger->recordAutomation(std::move(detail));
}

Task<std::string> AppModel::diagnosticsReport(std::weak_ptr<AppModel> weak)
{
    const auto model = weak.lock();
    if (!model)
        co_return std::string();
    // Named, not a temporary of the awaited call: the compiler destroys such temporaries twice.
    DiagnosticsSources::Models models{model->permissions, model->capture, model->onboarding, model->panel,
                                      model->preferences, model->time,    model->hotkeys,    model->profiles};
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
    for (const JoinableTask& task : tasks_)
        task.cancel();
    // A cancelled loop ends on its executor's next turn, and the application may quit right after
    // this returns, running nothing more: its frame, and the models it holds, would never be freed.
    for (const JoinableTask& task : tasks_)
        co_await task.join();
    tasks_.clear();
    // Every copy asks the queue whether it collects; a burst just before the quit leaves a chain
    // of those commands, which would never be freed once the application stops running them.
    if (queue)
        co_await queue->waitForCommands();
}

} // namespace tavlo
