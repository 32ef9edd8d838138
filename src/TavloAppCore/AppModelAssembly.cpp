// The root model's assemblies of what the user sees and may keep: privacy (permissions, capture
// status, the application lock, profiles), the panel with its search, peek and onboarding, and the
// snippets.
#include "TavloAppCore/AppModelLaunch.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/KnownApps.h"
#include "TavloAppCore/LedgerModel.h"
#include "TavloAppCore/MaintenanceScheduler.h"
#include "TavloAppCore/MenuClipCaches.h"
#include "TavloAppCore/MissingLink.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelActionRunner.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PeekModel.h"
#include "TavloAppCore/PeekModelStrip.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/QueueCoordinator.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloAppCore/SubstringScanWindow.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/OrganizationStore.h"
#include "TavloDomain/PrivacyControlling.h"
#include "TavloDomain/Transforming.h"
#include "TavloDomain/UserAuthenticating.h"
#include "TavloSearch/SearchSession.h"
#include "TavloSettings/Preferences.h"
#include "Platform/Log/ErrorTypeName.h"
#include "TavloSupport/Log.h"

namespace tavlo {

namespace {

// Read from the search session's executor as well, hence through the resolver's locked snapshot.
std::function<std::vector<Pinboard>()> pinboardsOf(std::weak_ptr<OrganizationModel> weak)
{
    return [weak] {
        const auto model = weak.lock();
        return model ? model->resolverSnapshot().pinboards : std::vector<Pinboard>{};
    };
}

std::function<std::vector<Tag>()> tagsOf(std::weak_ptr<OrganizationModel> weak)
{
    return [weak] {
        const auto model = weak.lock();
        return model ? model->resolverSnapshot().tags : std::vector<Tag>{};
    };
}

Task<void> trimThumbnails(std::function<Task<void>(std::int64_t)> trim)
{
    if (trim)
        co_await trim(static_cast<std::int64_t>(AppModel::thumbnailTrimBytes));
}

Task<void> purgeAfterDeletion(std::shared_ptr<MaintenanceScheduler> maintenance)
{
    co_await maintenance->schedulePurge(AppModel::purgeDelayAfterDeletion);
}

// The counts only order the tag list; the model works without them.
Task<void> loadTagUsage(std::shared_ptr<OrganizationModel> organization, std::shared_ptr<OrganizationStore> store)
{
    try {
        auto counts = co_await store->tagCounts();
        organization->tagUsage.set(std::move(counts));
    } catch (const std::exception&) {
        Log::logger(Log::Category::app)
            .error("Reading the tag counts failed, tags keep their stored order: {}", publicValue(currentErrorTypeName()));
    }
}

} // namespace

Task<void> AppModel::assemblePrivacy(const Launch& launch)
{
    const AppEnvironment& env = launch.env;
    requireLink(env.maintenance, environmentOwner, "maintenance");
    requireLink(env.profiles, environmentOwner, "profiles");
    MainExecutor& main = runtime_.main;
    const std::weak_ptr<AppModel> weakSelf = weak_from_this();

    ledger = std::make_shared<LedgerModel>(env.ledger);
    permissions = PermissionsModel::make(launch.permissionStatus, {env.permissionsChecker, env.ledger, env.time}, main, runtime_.clock);
    copyOnly = std::make_shared<CopyOnly>(launch.preferences.get(), permissions);
    modelObservations_.push_back(permissions->status.observe([weakSelf](const PermissionStatus& status) {
        const auto model = weakSelf.lock();
        if (!model)
            return;
        if (model->onboarding)
            model->onboarding->permissionsChanged(status);
        model->refreshInterception();
    }));

    // Named, and the optionals assigned (see rule 5 in Task.h).
    CaptureStatusModel::Services captureServices{env.capture, env.privacy, env.maintenance,
                                                 env.ledger,  env.time,    launch.adapters ? launch.adapters->pasteboard : nullptr};
    captureServices.backups = env.paths.backups;
    CaptureStatusModel::Links captureLinks{
        .preferences = launch.preferences,
        .storageSpace = env.storageSpace,
        .onClipsDeleted = purgeAfterDeletions(),
        .setTextOnly = env.setTextOnly,
        .setReadWhenAccessUndetermined = env.setReadWhenAccessUndetermined,
    };
    captureLinks.activityLedger = activityLedger;
    capture = CaptureStatusModel::make(std::move(captureServices), launch.captureState, main, runtime_.clock, std::move(captureLinks));

    appLock = std::make_shared<AppLockModel>(launch.preferences && launch.preferences->appLockEnabled.get(),
                                             AuthenticationAvailability::unavailable, main, runtime_.background,
                                             AppLockModel::Links{env.authenticator, launch.preferences, env.time});
    // What shows clip content closes each time the lock does.
    modelObservations_.push_back(appLock->isLocked.observe([weakSelf](bool locked) {
        const auto model = weakSelf.lock();
        if (model && locked)
            model->handleLockEngaged();
    }));
    if (env.authenticator) {
        const AuthenticationAvailability availability = co_await env.authenticator->availability();
        appLock->availability.set(availability);
    }

    // The callbacks follow the user's changes only; the reload below runs none.
    profiles =
        ProfilesModel::make({}, {}, {}, env.transforms ? env.transforms->transformDescriptors() : std::vector<TransformDescriptor>{}, main,
                            ProfilesModel::Links{
                                .store = env.profiles,
                                .time = env.time,
                                .onHotkeysChanged = [weakSelf, &main] { spawnDetached(main, restartHotkeys(weakSelf)); },
                                .onProfilesChanged = [privacy = env.privacy, &main] { spawnDetached(main, privacy->reloadProfiles()); },
                            });
    co_await profiles->reload();
    co_await capture->refreshDiskSpace();
}

Task<PanelServices> AppModel::assembleSearch(const Launch& launch)
{
    const AppEnvironment& env = launch.env;
    if (!launch.options.session)
        requireLink(env.search, environmentOwner, "search");
    MainExecutor& main = runtime_.main;

    organization =
        OrganizationModel::make(env.organization, env.time, launch.pinboards, launch.tags, main, OrganizationModel::Links{env.search});
    co_await loadTagUsage(organization, env.organization);

    const std::weak_ptr<OrganizationModel> weakOrganization = organization;
    QueryParser parser([apps = knownApps] { return apps->apps(); }, pinboardsOf(weakOrganization), tagsOf(weakOrganization), env.time,
                       Calendar(currentTimeZoneIdentifier(), Locale::current().identifier()));
    std::shared_ptr<SearchSessionProtocol> session = launch.options.session;
    if (!session)
        session = SearchSession::make(env.search, parser, searchPageSize, SearchSession::defaultRelevanceDebounce, env.time,
                                      runtime_.background, runtime_.clock);
    scanWindow = SubstringScanWindow::make(session, env.clips, main);

    co_return PanelServices{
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
        .activity = launch.activity,
        .time = env.time,
        .trimThumbnailCache = [trim = env.trimThumbnailMemory] { return trimThumbnails(trim); },
        .trimDelay = launch.options.thumbnailTrimDelay,
        .makeClassifier = env.makeClassifier,
        .contentHash = env.contentHash,
        .pdfPageCount = env.pdfPageCount,
    };
}

Task<void> AppModel::assemblePanel(const Launch& launch)
{
    const AppEnvironment& env = launch.env;
    requireLink(env.paste, environmentOwner, "paste");
    MainExecutor& main = runtime_.main;
    const std::weak_ptr<AppModel> weakSelf = weak_from_this();
    PanelServices services = co_await assembleSearch(launch);

    // The queue and the snippets link back to the panel and are built after it; the panel finds
    // them, and the shell, through the root.
    PanelModel::Links links{
        .shell = laterLink<AppShell>(weakSelf, [](const AppModel& root) { return root.shell(); }),
        .appLock = appLock,
        .permissions = permissions,
        .copyOnly = copyOnly,
        .organizationModel = organization,
        .queueModel = laterLink<QueueModel>(weakSelf, [](const AppModel& root) { return root.queue; }),
        .snippetsModel = laterLink<SnippetsModel>(weakSelf, [](const AppModel& root) { return root.snippets; }),
        .onClipsDeleted = purgeAfterDeletions(),
        .onPasted =
            [weakSelf](bool shapeChosen, bool transformed) {
                if (const auto model = weakSelf.lock(); model && model->onboarding)
                    model->onboarding->notePaste(shapeChosen, transformed);
            },
    };
    // Assigned (see rule 5 in Task.h).
    links.activityLedger = activityLedger;
    panel = PanelModel::make(std::move(services), launch.preferences, launch.recent, launch.front, main, runtime_.clock, std::move(links));
    // Interception follows the panel showing and hiding.
    modelObservations_.push_back(panel->phase.observe([weakSelf](const PanelModel::Phase&) {
        if (const auto model = weakSelf.lock())
            model->refreshInterception();
    }));

    peek = std::make_shared<PeekModel>(PeekModel::Links{panel, launch.preferences});
    peekStrip_ = std::make_shared<PeekModelStrip>(peek);
    panelActionRunner_ = std::make_shared<PanelActionRunner>(panel);
    panelActions = panelActionRunner_;
    menuCaches = MenuClipCaches::make(MenuClipCaches::Sources{env.search, pinboardsOf(organization),
                                                              [weakPanel = std::weak_ptr<PanelModel>(panel)] {
                                                                  const auto model = weakPanel.lock();
                                                                  return model ? model->warm() : std::vector<ClipSummary>{};
                                                              }},
                                      main, runtime_.clock);

    onboarding = OnboardingModel::make(main, runtime_.clock, OnboardingModel::Links{permissions, capture, panel, launch.preferences});
}

void AppModel::assembleSnippets(const Launch& launch)
{
    const AppEnvironment& env = launch.env;
    requireLink(env.templates, environmentOwner, "templates");
    auto recordingPaste = std::make_shared<ActivityLedger::RecordingPaste>(env.paste, *activityLedger, env.frontmost);
    // The panel and the snippets point at each other: the snippets, built second, are handed the
    // panel; the panel finds the snippets through the root when it needs them.
    snippets = SnippetsModel::make({env.snippetsStore, env.templates, recordingPaste, launch.synthesizer, env.time, env.clips},
                                   launch.preferences, launch.snippets, SnippetsModel::Links{panel, panelActionRunner_});
}

void AppModel::refreshInterception()
{
    if (queueCoordinator)
        spawnDetached(runtime_.main, queueCoordinator->updateInterception());
}

std::function<void()> AppModel::purgeAfterDeletions()
{
    return [weakSelf = weak_from_this()] {
        const auto model = weakSelf.lock();
        if (model && model->maintenance)
            spawnDetached(model->runtime_.main, purgeAfterDeletion(model->maintenance));
    };
}

} // namespace tavlo
