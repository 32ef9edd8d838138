#include "Tavlo/ShellController.h"

#include "Platform/Audio/DesktopSoundOutput.h"
#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/IdleMemoryRelease.h"
#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Concurrency/JoinableTask.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/OpeningGate.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Desktop/AtspiDesktop.h"
#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/DesktopKeyBindings.h"
#include "Platform/Desktop/GioApplicationWorkspace.h"
#include "Platform/Desktop/ScreenShareWatcher.h"
#include "Platform/Log/LogStore.h"
#include "Platform/Log/Signposter.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/Process/ResidentCode.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Animation/QtFrameClock.h"
#include "Platform/Files/DurableFile.h"
#include "Platform/Desktop/DesktopAppearanceWatcher.h"
#include "Tavlo/CompositionRoot.h"
#include "Tavlo/DesktopShortcutService.h"
#include "Tavlo/DesktopTheme.h"
#include "Tavlo/PanelWindowController.h"
#include "Tavlo/QueueHUDWidget.h"
#include "Tavlo/QueueHUDWindowController.h"
#include "Tavlo/SensitiveTextConsentWindow.h"
#include "Tavlo/ShellFolderChooser.h"
#include "Tavlo/SystemAdaptersFactory.h"
#include "TavloAppCore/AppAutomationHost.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PeekModel.h"
#include "TavloAppCore/BackupRestore.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/DatabaseRecovery.h"
#include "TavloAppCore/DatabaseRecoveryModel.h"
#include "TavloAppCore/DebugLoggingSwitch.h"
#include "TavloAppCore/EphemeralKeyStore.h"
#include "TavloAppCore/HandOverHooks.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/LibraryDamageMark.h"
#include "TavloAppCore/OnboardingEntry.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAutomation/AutomationHostRegistry.h"
#include "TavloAutomation/IPCCommandHandler.h"
#include "TavloDomain/StoreMaintenance.h"
#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloPanelUI/Sounds/SystemSoundPlayer.h"
#include "TavloHotkeys/HotkeyDispatcher.h"
#include "TavloHotkeys/PasteInterceptionStrategy.h"
#include "TavloIPC/IPCServer.h"
#include "TavloMedia/LiveTextAnalyzer.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Sounds/PanelSounds.h"
#include "TavloPanelUI/Controller/PanelHandOverHooks.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/AppearanceController.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloStorage/ClipSealer.h"
#include "TavloStorage/LaunchIntegrityCheck.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/RuntimeFolder.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/KeyboardLayoutResolver.h"
#include "TavloSystem/SecretKeyStore.h"
#include "TavloSystem/DesktopSecretItems.h"
#include "TavloSystem/WindowContextProviding.h"
#include "TavloWindowing/QtWindowFader.h"
#include "TavloDesign/TavloThemeObserver.h"
#include "TavloWindowing/SystemScreenEnvironment.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>

namespace tavlo {

namespace {

// How long the application stays quiet after a copy or a tool request before it gives memory
// back: long enough that a burst is over, short enough to be back to its resting size within a
// minute.
constexpr Duration idleBeforeMemoryRelease = Duration::seconds(30);

// The weekly check of a library always quit cleanly waits until the login's busy minutes are
// over, and each of its slices until nothing was asked of the application for a while.
constexpr Duration weeklyCheckDelay = Duration::minutes(10);
constexpr Duration quietBeforeWeeklyCheckSlice = Duration::minutes(2);

std::string describe(const std::exception& error)
{
    return error.what();
}

// The whole description, SQL included: for the log only.
std::string describeCurrent(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return describe(error);
    } catch (...) {
        return "Unknown error";
    }
}

Timestamp now()
{
    return SystemTimeSource().now();
}

} // namespace

void ShellController::mark(std::string name)
{
    launchMarks.push_back({std::move(name), millisecondsSinceProcessStart()});
}

std::string ShellController::phasesText() const
{
    std::string text;
    for (const auto& [name, milliseconds] : launchMarks) {
        if (!text.empty())
            text += ", ";
        char number[32];
        std::snprintf(number, sizeof number, "%.0f", milliseconds);
        text += name + " " + number;
    }
    return text;
}

TavloPaths ShellController::resolvePaths(TavloPaths::Folders folders)
{
    // The runtime folders that do not exist yet are this run's to make, and to remove at quit.
    const std::filesystem::path base = RuntimeFolder::base();
    std::vector<std::filesystem::path> runtimeFolders{base};
    if (options.dataDirectory)
        runtimeFolders.push_back(RuntimeFolder::isolated(*options.dataDirectory, base));
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    for (const auto& folder : runtimeFolders)
        if (!std::filesystem::exists(folder, error))
            missing.push_back(folder);
    TavloPaths paths = options.paths(RuntimeFolder::preparedBase(), folders);
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder)
        if (std::filesystem::is_directory(*folder, error))
            madeRuntimeFolders.push_back(*folder);
    return paths;
}

Task<bool> ShellController::runLaunchCheck(bool libraryFailed)
{
    // The check only looks: a data folder that cannot be written, without the folders a first
    // launch makes, is told apart here rather than failing the launch as the folders are made.
    std::optional<TavloPaths> paths;
    try {
        paths = resolvePaths(TavloPaths::Folders::left);
    } catch (...) {
        ignoringFailure("without its runtime folder there is no library to check; the launch goes on", std::current_exception());
        co_return true;
    }
    const LibraryDamageMark damageMark = LibraryDamageMark::inDirectory(paths->applicationSupport);
    libraryFailed = libraryFailed || damageMark.isSet();
    if (!libraryFailed && BackupRestore(*paths).pendingBackup())
        co_return true;
    // SQLite's quick check reads the whole library (20 s at five million clips, most of it the
    // full-text index's own check): the launch checks only what a cut-short or foreign file
    // breaks, after a clean quit and after an unclean one alike, and the whole check of a library
    // that a crash may have left damaged runs after ready (checkLibraryAfterLaunch), its findings
    // leading to the recovery screen. Only a library that failed as it was opened or read is
    // checked fully here.
    const auto time = std::make_shared<SystemTimeSource>();
    const DatabaseRecovery recovery(*paths);
    // A folder that cannot be written fails the opening whatever the file holds: it is told apart
    // before the file is judged.
    if (!libraryFailed && !recovery.writability() && TavloDatabase::checkStructure(paths->database))
        co_return true;
    for (;;) {
        Task<std::shared_ptr<DatabaseRecoveryModel>> checking = DatabaseRecoveryModel::make(recovery, time, runtime.main);
        auto model = co_await std::move(checking);
        if (!model && libraryFailed) {
            // SQLite found damage the check did not: the library is damaged all the same.
            Task<std::optional<DatabaseRecovery::Backup>> finding = recovery.newestIntactBackup();
            auto backup = co_await std::move(finding);
            model = std::make_shared<DatabaseRecoveryModel>(DatabaseRecovery::Problem::damaged, std::move(backup), recovery, time,
                                                            runtime.main);
        }
        if (!model)
            co_return true;
        logger.error("The library failed its launch check ({})", publicValue(std::string(rawValue(model->problem))));
        refuseToolRequests(*paths, model->problem);
        openRecoveryWindow(model);
        const auto outcome = co_await model->waitForOutcome();
        closeRecoveryWindow();
        if (refusingIPCServer)
            refusingIPCServer->stop();
        refusingIPCServer.reset();
        recoveredAtLaunch =
            outcome.kind != DatabaseRecoveryModel::Outcome::Kind::retried && outcome.kind != DatabaseRecoveryModel::Outcome::Kind::quit;
        switch (outcome.kind) {
        case DatabaseRecoveryModel::Outcome::Kind::repaired:
            logger.notice("Repaired the library from the recovery screen; the damaged one is kept in Backups");
            damageMark.clear();
            co_return true;
        case DatabaseRecoveryModel::Outcome::Kind::restored:
            logger.notice("Restored the newest backup from the recovery screen");
            damageMark.clear();
            didRestoreBackup = true;
            co_return true;
        case DatabaseRecoveryModel::Outcome::Kind::startedEmpty:
            logger.notice("Started with an empty library; the damaged one is kept in Backups");
            damageMark.clear();
            co_return true;
        case DatabaseRecoveryModel::Outcome::Kind::retried:
            libraryFailed = false;
            continue;
        case DatabaseRecoveryModel::Outcome::Kind::quit:
            co_return false;
        }
    }
}

// TAVLO_LOG_LEVEL=debug keeps the decisions of key grabs and queue pastes in the log files, for
// reporting a fault that only shows now and then; an unknown level is named and left out.
void ShellController::useLogLevelOfEnvironment()
{
    const char* level = std::getenv("TAVLO_LOG_LEVEL");
    if (level == nullptr || *level == '\0')
        return;
    environmentLogLevel = logLevelNamed(level);
    if (environmentLogLevel)
        LogStore::shared().setFileThreshold(*environmentLogLevel);
    else
        logger.error("TAVLO_LOG_LEVEL is \"{}\", which is no log level; use debug, info, notice, error or fault", publicValue(level));
}

void ShellController::followDebugLoggingSwitch()
{
    debugLoggingSwitch = std::make_unique<DebugLoggingSwitch>(app->preferences->debugLogging, LogStore::shared(),
                                                              environmentLogLevel.value_or(LogStore::defaultFileThreshold));
}

Task<std::shared_ptr<AppModel>> ShellController::bootstrap()
{
    // Services.
    const TavloPaths paths = resolvePaths();
    // The log lines of the run are also kept in files, which the diagnostics report reads.
    try {
        LogStore::shared().setFolder(paths.caches / "Logs");
        useLogLevelOfEnvironment();
    } catch (const std::exception& error) {
        logger.error("Log files cannot be written: {}", publicValue(describe(error)));
    }
    try {
        if (BackupRestore(paths).applyPending(now())) {
            logger.notice("Restored a backup staged by the previous run");
            didRestoreBackup = true;
        }
    } catch (const std::exception& error) {
        logger.error("Applying the staged restore failed: {}", publicValue(describe(error)));
    }
    sentinel.emplace(LaunchSentinel::inDirectory(paths.applicationSupport));
    const bool wasUnclean = sentinel->begin();
    previousRunUnclean = wasUnclean;
    const bool machineRestarted = sentinel->machineRestartedSince(bootTime());

    auto preferences = makePreferences();
    auto keyboard = std::make_shared<KeyboardLayoutResolver>();
    auto dispatcher = HotkeyDispatcher::make(globalShortcutGrabs(), runtime.main, keyboard);
    const char* currentDesktop = std::getenv("XDG_CURRENT_DESKTOP");
    desktopKeyBindings = std::make_shared<DesktopKeyBindings>(DesktopKeyBindings::ofSession(currentDesktop ? currentDesktop : "", {}));
    hotkeyCenter =
        std::make_shared<HotkeyCenter>(dispatcher, KeyGrabbing::Mode::shortcut, SymbolicHotkeys::desktopSource(desktopKeyBindings));
    queueHotkeyCenter = std::make_shared<HotkeyCenter>(dispatcher, KeyGrabbing::Mode::interception);
    const SystemAdapters adapters = SystemAdaptersFactory::make(
        options, preferences, *queueHotkeyCenter, keyboard,
        InterceptionPlace{runtime.main, runtime.background, runtime.clock, std::string{}}, paths.applicationSupport);
    windowContext = adapters.windowContext;

    std::shared_ptr<SecretKeyStoring> keyStore;
    if (options.isIsolated())
        keyStore = std::make_shared<EphemeralKeyStore>();
    else
        keyStore = std::make_shared<SecretKeyStore>();
    // This build names no update feed: it is updated through the package manager.
    std::shared_ptr<UpdateDriving> updater;
    auto time = std::make_shared<SystemTimeSource>();

    std::shared_ptr<TavloDatabase> database = TavloDatabase::open(paths);
    libraryWhileOpen = database->writerWhileOpen();
    // The library's connections keep what a burst of copies or tool requests, or a backup, wrote
    // and read; held weakly, so the library still closes with the last of its repositories.
    std::vector<IdleMemoryRelease::Action> releases{
        [library = std::weak_ptr<TavloDatabase>(database)] {
            if (const auto opened = library.lock())
                opened->writer().releaseMemory();
        },
        // Code that the launch or a burst ran once would otherwise stay mapped for the process's life.
        [] { ResidentCode::releaseProgramPages(); }};
    memoryRelease = std::make_shared<IdleMemoryRelease>(runtime.clock, idleBeforeMemoryRelease, std::move(releases));
    environment = CompositionRoot::assemble(std::move(database), paths, adapters, preferences, keyStore, time, updater,
                                            CompositionRoot::Place{runtime.main, runtime.background, runtime.clock, memoryRelease});
    checkJoins(*environment, appEnvironmentHooks());
    if (!options.isIsolated()) {
        environment->sealingKeyInFile = [] {
            std::error_code unreadable;
            return std::filesystem::exists(
                DesktopSecretItems::standardKeyFile(SecretKeyStore::defaultService, std::string(ClipSealer::keyName)), unreadable);
        };
    }
    mark("services");
    if (wasUnclean)
        logger.notice("Previous run did not quit cleanly; the library is checked in the background");

    // Models.
    // A maintenance pass reads much of the library into the connections' page caches: the release
    // after a quiet while lets go of them as of a burst.
    AppModel::LiveOptions live;
    live.maintenancePassEnded = [release = std::weak_ptr<IdleMemoryRelease>(memoryRelease)] {
        if (const auto releasing = release.lock())
            releasing->noteActivity();
    };
    Task<std::shared_ptr<AppModel>> making = AppModel::make(*environment, preferences, adapters, std::move(live),
                                                            AppModel::Runtime{runtime.main, runtime.clock, runtime.background});
    auto model = co_await std::move(making);
    mark("models");
    if (machineRestarted && preferences->clearHistoryOnRestart.get()) {
        const auto erased = co_await model->capture->eraseHistory(false);
        (void)erased;
    }
    co_return model;
}

void ShellController::watchLibraryDamage()
{
    if (!environment || !environment->observeLibraryDamage)
        return;
    environment->observeLibraryDamage([weakSelf = weak_from_this(), &main = runtime.main](std::string description) {
        main.execute([weakSelf, description = std::move(description)] {
            if (const auto self = weakSelf.lock())
                self->libraryDamagedWhileRunning(description);
        });
    });
}

void ShellController::libraryDamagedWhileRunning(const std::string& description)
{
    if (!environment || libraryNeedsRepair.exchange(true))
        return;
    logger.error("The library is damaged: {}", publicValue(description));
    LibraryDamageMark::inDirectory(environment->paths.applicationSupport).set();
    if (environment->holdCopiesWhileDamaged)
        environment->holdCopiesWhileDamaged();
    spawnDetached(runtime.main, recoverWhileRunning(weak_from_this()));
}

Task<void> ShellController::recoverWhileRunning(std::weak_ptr<ShellController> weak)
{
    std::shared_ptr<ShellController> self = weak.lock();
    if (!self || !self->environment)
        co_return;
    const TavloPaths paths = self->environment->paths;
    // The files are moved with the library's connections closed under the running services.
    const DatabaseRecovery recovery = DatabaseRecovery(paths).replacingFilesWith(self->environment->replaceLibraryFile);
    const std::function<Task<std::int64_t>()> releaseHeldCopies = self->environment->releaseHeldCopies;
    Executor& main = self->runtime.main;
    self.reset();
    Task<std::optional<DatabaseRecovery::Backup>> finding = recovery.newestIntactBackup();
    std::optional<DatabaseRecovery::Backup> backup = co_await std::move(finding);
    auto model = std::make_shared<DatabaseRecoveryModel>(DatabaseRecovery::Problem::damaged, std::move(backup), recovery,
                                                         std::make_shared<SystemTimeSource>(), main);
    if (!(self = weak.lock()))
        co_return;
    self->openRecoveryWindow(model);
    self.reset();
    const DatabaseRecoveryModel::Outcome outcome = co_await model->waitForOutcome();
    if (!(self = weak.lock()))
        co_return;
    self->closeRecoveryWindow();
    if (outcome.kind == DatabaseRecoveryModel::Outcome::Kind::quit) {
        self->quit();
        co_return;
    }
    LibraryDamageMark::inDirectory(paths.applicationSupport).clear();
    ++self->libraryReplacements;
    self->libraryNeedsRepair.store(false);
    self->logger.notice("The library was replaced while Tavlo ran ({})",
                        publicValue(outcome.kind == DatabaseRecoveryModel::Outcome::Kind::repaired       ? "repaired"
                                        : outcome.kind == DatabaseRecoveryModel::Outcome::Kind::restored ? "restored"
                                                                                                         : "started empty"));
    const bool restored = outcome.kind == DatabaseRecoveryModel::Outcome::Kind::restored;
    self.reset();
    if (releaseHeldCopies) {
        Task<std::int64_t> releasing = releaseHeldCopies();
        co_await std::move(releasing);
    }
    if (restored && (self = weak.lock()))
        self->showRestoreDoneAlert();
}

void ShellController::discardBootstrap()
{
    // The library's connections close with the last holder of the environment, before the
    // recovery screen moves or replaces the file.
    environment.reset();
    windowContext.reset();
    hotkeyCenter.reset();
    queueHotkeyCenter.reset();
    sentinel.reset();
}

void ShellController::forwardPeekToPanelWindow()
{
    const std::shared_ptr<PeekModel>& peek = app->peek;
    // The tile count is written first: the peek model sets its tiles before it becomes active, and
    // the window sizes the strip when it hears that.
    peekTilesForwarding =
        peek->tiles.observe([this](const std::vector<ClipSummary>& tiles) { panelPeek.tileCount.set(static_cast<int>(tiles.size())); });
    peekActiveForwarding = peek->isActive.observe([this](bool active) { panelPeek.isActive.set(active); });
    panelPeek.tileCount.set(static_cast<int>(peek->tiles.get().size()));
    panelPeek.isActive.set(peek->isActive.get());
    panelPeek.cancel = [weak = std::weak_ptr<PeekModel>(peek)] {
        if (const std::shared_ptr<PeekModel> model = weak.lock())
            model->cancel();
    };
}

void ShellController::createWindows()
{
    startDesktopTheme();
    screens = std::make_unique<SystemScreenEnvironment>();
    fader = std::make_unique<QtWindowFader>();
    PanelWindowController::FocusGeometry focusGeometry;
    if (windowContext)
        focusGeometry = [provider = windowContext](Duration limit) { return provider->focusedTextGeometry(limit); };
    std::weak_ptr<CaptureStatusModel> capture = app->capture;
    auto refreshDiskSpace = [capture, executor = &runtime.main] {
        if (auto status = capture.lock())
            spawnDetached(*executor, status->refreshDiskSpace());
    };
    auto exportChooser = std::make_shared<ShellFolderChooser>(dialogs, runtime.main);
    std::weak_ptr<DesktopTheme> theme = desktopTheme;
    PanelPlatform platform{.announcer = std::make_shared<ui::ScreenReaderAnnouncer>(),
                           .clock = runtime.clock,
                           .time = app->time,
                           .log = Log::logger(Log::Category::ui),
                           .main = runtime.main,
                           .workspace = std::make_shared<GioApplicationWorkspace>(),
                           .folderChooser = exportChooser,
                           .reducesMotion =
                               [theme] {
                                   const auto alive = theme.lock();
                                   return alive && alive->themeObserver().reducesMotion();
                               },
                           .motionClock = std::make_shared<ui::QtFrameClock>(),
                           .imageAnalyzer = std::make_shared<LiveTextAnalyzer>(),
                           .mediaDecoding = MediaDecoding::shared()};
    checkJoins(platform, panelPlatformHooks());
    auto panelController = PanelController::make(app, PanelTiming::standard(runtime.clock), std::move(platform), nullptr,
                                                 std::make_shared<SystemSoundPlayer>(std::make_shared<audio::DesktopSoundOutput>()));
    const std::weak_ptr<ShellController> weak = weak_from_this();
    const auto withShell = [weak](void (*action)(ShellController&)) {
        return [weak, action] {
            if (const auto shell = weak.lock())
                action(*shell);
        };
    };
    const PanelShellActions shellActions{
        .openSettings = withShell([](ShellController& shell) { shell.openSettings(); }),
        .openLedger = withShell([](ShellController& shell) { shell.openPrivacyLedger(); }),
        .repairPermissions = withShell([](ShellController& shell) { shell.openOnboarding(); }),
        .showLargestClips = withShell([](ShellController& shell) { shell.openSettings(SettingsPane::data); }),
        .chooseShortcut = withShell([](ShellController& shell) { shell.openSettings(SettingsPane::shortcuts); }),
        // Floating sheets over the shelf change the height the panel's window needs.
        .preferredSizeDidChange = withShell([](ShellController& shell) {
            if (shell.panelWindow)
                shell.panelWindow->fitFloatingHeight();
        }),
        // A pasted clip flies toward the window it was pasted into; a paste that ends after the
        // shell has gone (Tavlo quits while it is recorded) flies nowhere.
        .departTarget = [weak]() -> std::optional<ui::Rect> {
            const std::shared_ptr<ShellController> shell = weak.lock();
            if (!shell || !shell->screens)
                return std::nullopt;
            return shell->screens->frontmostWindowFrame();
        },
    };
    checkJoins(shellActions, panelShellActionHooks());
    panelController->shellActions.setNotifying(shellActions);
    forwardPeekToPanelWindow();
    // A look through the panel runs much of the program's code: the quiet while after it closes
    // lets go of that as after a copy.
    panelCloseNoting = app->panel->phase.observe([release = std::weak_ptr<IdleMemoryRelease>(memoryRelease)](PanelModel::Phase phase) {
        if (const auto releasing = release.lock(); releasing && phase == PanelModel::Phase::hidden)
            releasing->noteActivity();
    });
    PanelWindowModels windowModels = PanelWindowModels::of(*app->panel, panelPeek, refreshDiskSpace, *app->preferences);
    checkJoins(windowModels, PanelWindowModels::hooks());
    panelWindow = PanelWindowController::make(std::move(windowModels), std::move(panelController), focusGeometry,
                                              &PanelWindowController::accessibilityTrusted, *screens, *fader, runtime.main);
    panelWindow->followTheme(*desktopTheme);
    // Reveals wait and panel sounds keep quiet while the screen is shared, as far as the desktop
    // says so (ScreenShareWatcher.h): where it never does, the General pane's line under "Play
    // sounds" tells the user.
    screenShare = std::make_shared<ScreenShareWatcher>();
    panelWindow->isScreenShared = [watcher = screenShare] { return watcher->isShared(); };
    panelWindow->controller->sounds->isSuppressed = [window = std::weak_ptr<PanelWindowController>(panelWindow)] {
        const std::shared_ptr<PanelWindowController> alive = window.lock();
        return alive && alive->isScreenShared();
    };
    panelWindow->openURLsWith([this](URL url) { openURL(std::move(url)); });
    // The panel tried from onboarding opens beside its buttons, so the user can go on without
    // closing it first and does not click into it by mistake.
    panelWindow->ownControlsToKeepClear = [weak]() -> std::optional<ui::Rect> {
        const auto shell = weak.lock();
        return shell ? shell->onboardingButtonsOnScreen() : std::nullopt;
    };
    mark("panel");

    consentWindow = std::make_unique<SensitiveTextConsentWindow>(app->sensitiveTextConsent, runtime.main, desktopTheme->environment());
    hudWindow =
        std::make_shared<QueueHUDWindowController>(*app->queue, app->panel->phase, *app->preferences, *screens, runtime.main,
                                                   new QueueHUDWidget(app, panelWindow->controller->sounds, runtime.main, *desktopTheme));
    // The heads-up window counts as part of the panel, so focus moving there does not close it.
    std::weak_ptr<QueueHUDWindowController> hud = hudWindow;
    std::weak_ptr<ShellFolderChooser> chooser = exportChooser;
    panelWindow->presenter.isPanelSurface = [hud, chooser](QWindow& window) {
        if (const auto running = chooser.lock(); running && running->isRunning())
            return true;
        return PanelWindowController::isPreviewWindowOr(window, [hud](QWindow& candidate) {
            const auto controller = hud.lock();
            return controller && controller->window().windowHandle() == &candidate;
        });
    };
    observeNewClipSound();
    watchScreenReader();
}

void ShellController::startDesktopTheme()
{
    desktopTheme = DesktopTheme::start(std::make_shared<DesktopAppearanceWatcher>(), runtime.main, app->preferences->solidBackground.get());
    std::weak_ptr<DesktopTheme> theme = desktopTheme;
    solidBackgroundWatch = app->preferences->solidBackground.observe([theme](bool solid) {
        if (const auto alive = theme.lock())
            alive->setSolidBackground(solid);
    });
}

void ShellController::startAppearanceController()
{
    std::weak_ptr<DesktopTheme> theme = desktopTheme;
    // The widgets' palette carries the scheme and the desktop's one accent.
    const auto applyPalette = [](DesktopTheme& desktop) {
        settingsui::setSettingsAccent(desktop.accent());
        QApplication::setPalette(settingsui::tavloPalette(desktop.colorScheme()));
    };
    appearanceController = std::make_shared<settingsui::AppearanceController>(
        app->preferences,
        [theme, applyPalette](std::optional<ui::ColorScheme> scheme) {
            const auto alive = theme.lock();
            if (!alive)
                return;
            alive->overrideColorScheme(scheme);
            applyPalette(*alive);
        },
        runtime.main);
    appearanceController->start();
    desktopLookWatch = desktopTheme->observeAppearance([theme, applyPalette] {
        if (const auto alive = theme.lock())
            applyPalette(*alive);
    });
}

void ShellController::watchScreenReader()
{
    app->hotkeys->isScreenReaderRunning = AtspiDesktop::isScreenReaderEnabled();
    try {
        screenReaderBus = DBusConnection::open(DBusConnection::sessionBusAddress());
    } catch (const std::exception& error) {
        logger.error("The screen reader's state cannot be watched: {}", publicValue(std::string(error.what())));
        return;
    }
    std::weak_ptr<ShellController> weak = weak_from_this();
    screenReaderObservation = screenReaderBus->subscribe(
        DBusSignalRule{AtspiDesktop::busName, AtspiDesktop::busPath, "org.freedesktop.DBus.Properties", "PropertiesChanged"},
        [weak, main = &runtime.main](const DBusSignal&) {
            main->execute([weak] {
                const auto shell = weak.lock();
                if (shell && shell->app)
                    shell->app->hotkeys->isScreenReaderRunning = AtspiDesktop::isScreenReaderEnabled();
            });
        });
}

void ShellController::startSocketServer()
{
    const std::shared_ptr<AutomationHost> host = app->automationHost.get();
    if (!environment || !host)
        return;
    windowsBuilt = std::make_shared<OpeningGate>();
    auto handler = std::make_shared<IPCCommandHandler>(host, windowsBuilt);
    auto server = std::make_shared<IPCServer>(
        environment->paths.ipcSocket, environment->paths.ipcSocketFallback,
        [handler, release = std::weak_ptr<IdleMemoryRelease>(memoryRelease), weak = weak_from_this()](IPCRequest request) {
            if (const auto releasing = release.lock())
                releasing->noteActivity();
            if (const auto shell = weak.lock(); shell && shell->libraryNeedsRepair.load())
                return IPCCommandHandler::refuse(std::move(request), AutomationError::libraryNeedsRepair());
            return handler->handle(std::move(request));
        });
    try {
        server->start();
        ipcServer = server;
    } catch (const std::exception& error) {
        logger.error("IPC server did not start: {}", publicValue(describe(error)));
    }
}

Task<void> ShellController::checkLibraryAfterLaunch(std::weak_ptr<ShellController> weak, std::filesystem::path library,
                                                    bool previousRunUnclean, ContinuousClock* clock, Executor* background, Executor* main)
{
    const SystemTimeSource time;
    const LaunchIntegrityCheck::Timing timing =
        LaunchIntegrityCheck::timingAfterLaunch(previousRunUnclean, LaunchIntegrityCheck::lastPassed(library), time.now());
    if (timing == LaunchIntegrityCheck::Timing::notDue)
        co_return;
    std::function<Duration()> waitBeforeSlice = [] { return Duration::zero(); };
    if (timing == LaunchIntegrityCheck::Timing::inQuietMoments) {
        // Not while a login's desktop starts, and each slice only after a quiet while: no copy,
        // no tool request, no maintenance pass.
        if (!co_await clock->sleep(weeklyCheckDelay))
            co_return;
        std::weak_ptr<IdleMemoryRelease> activity;
        if (const std::shared_ptr<ShellController> self = weak.lock())
            activity = self->memoryRelease;
        waitBeforeSlice = [activity] {
            const std::shared_ptr<IdleMemoryRelease> noted = activity.lock();
            const Duration quiet = noted ? noted->quietFor() : quietBeforeWeeklyCheckSlice;
            return quiet >= quietBeforeWeeklyCheckSlice ? Duration::zero() : quietBeforeWeeklyCheckSlice - quiet;
        };
    }
    std::uint64_t replacementsBefore = 0;
    if (const std::shared_ptr<ShellController> self = weak.lock())
        replacementsBefore = self->libraryReplacements;
    Task<LaunchIntegrityCheck::Outcome> checking = LaunchIntegrityCheck::run(
        library, clock, background, [weak] { return !weak.expired(); }, std::move(waitBeforeSlice),
        timing == LaunchIntegrityCheck::Timing::now);
    const LaunchIntegrityCheck::Outcome outcome = co_await std::move(checking);
    co_await main->schedule();
    const std::shared_ptr<ShellController> self = weak.lock();
    if (!self || self->libraryReplacements != replacementsBefore)
        co_return;
    if (outcome.problem) {
        self->libraryDamagedWhileRunning("the integrity check after launch found: " + *outcome.problem);
        co_return;
    }
    if (!outcome.finished)
        co_return;
    try {
        LaunchIntegrityCheck::recordPassed(library, time.now());
    } catch (const std::exception& error) {
        // The next launch checks again.
        self->logger.notice("The library's check could not be recorded: {}", publicValue(describe(error)));
    }
}

Task<void> ShellController::flushSentinel(LaunchSentinel sentinel, std::int64_t bootTime)
{
    sentinel.makeDurable(bootTime);
    co_return;
}

void ShellController::refuseToolRequests(const TavloPaths& paths, DatabaseRecovery::Problem problem)
{
    const AutomationError reason =
        problem == DatabaseRecovery::Problem::unwritable ? AutomationError::libraryUnwritable() : AutomationError::libraryNeedsRepair();
    // A data folder that cannot be written cannot take the socket either: the tool then finds it
    // in the runtime folder.
    auto server = std::make_shared<IPCServer>(paths.ipcSocket, paths.ipcSocketFallback, [reason](IPCRequest request) {
        return IPCCommandHandler::refuse(std::move(request), reason);
    });
    try {
        server->start();
        refusingIPCServer = server;
    } catch (const std::exception& error) {
        logger.error("IPC server did not start: {}", publicValue(describe(error)));
    }
}

void ShellController::reportLaunch()
{
    const double total = millisecondsSinceProcessStart();
    const std::string phases = phasesText();
    logger.notice("Launch phases (ms since process start): {}", publicValue(phases));
    char totalText[32];
    std::snprintf(totalText, sizeof totalText, "%.0f", total);
    logger.notice("Tavlo is running {} ms after process start (isolated: {})", publicValue(std::string(totalText)),
                  publicValue(options.isIsolated() ? "true" : "false"));
    if (options.dataDirectory) {
        const std::string text = "launch to running: " + std::string(totalText) + " ms after process start (" + phases + ")\n";
        try {
            replaceFileDurably(*options.dataDirectory / "launch.txt", text);
        } catch (...) {
            ignoringFailure("launch.txt only repeats the line logged above", std::current_exception());
        }
    }
}

Task<void> ShellController::launch()
{
    mark("main");
    const Signposter signposter("com.pemtar.Tavlo", "perf");
    auto interval = signposter.beginInterval("Launch");

    const bool goesOn = co_await runLaunchCheck();
    if (!goesOn) {
        quit();
        co_return;
    }
    std::shared_ptr<AppModel> model;
    std::exception_ptr failure;
    try {
        model = co_await bootstrap();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && DatabaseError::isCorruption(failure)) {
        // A library that passed the quick launch check may still hold damaged pages; they show
        // when it is opened or first read. The user chooses on the recovery screen, as for a
        // damaged file, and the launch starts again over what they chose.
        logger.error("The library is damaged: {}", publicValue(describeCurrent(failure)));
        discardBootstrap();
        const bool goesOnAfterRecovery = co_await runLaunchCheck(true);
        if (!goesOnAfterRecovery) {
            quit();
            co_return;
        }
        failure = nullptr;
        try {
            model = co_await bootstrap();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        logger.fault("Launch failed: {}", publicValue(describeCurrent(failure)));
        showLaunchFailure(failure);
        co_return;
    }

    app = model;
    app->setShell(shared_from_this());
    watchLibraryDamage();
    if (const auto host = app->automationHost.get())
        AutomationHostRegistry::registerHost(host);
    // The tool's reads need only the library: a script that starts Tavlo has its first answer
    // while the windows and hotkeys are still being made.
    startSocketServer();
    mark("ipc");
    sentinelFlush = JoinableTask::start(runtime.background, flushSentinel(*sentinel, bootTime()));
    installMenuBar();
    mark("menuBar");
    createWindows();
    // The tool's writes wait behind the gate, and capture starts after it.
    co_await sentinelFlush->join();
    if (windowsBuilt)
        windowsBuilt->open();

    co_await app->hotkeys->start(hotkeyCenter);
    mark("hotkeys");
    startAppearanceController();

    if (!options.isIsolated()) {
        mendLeftoverLinks();
        watchLoginItem();
    }
    applyTimeMachineSetting();
    followDebugLoggingSwitch();
    startBackupTask();
    startUpdaterAfterOnboarding();
    isRunning_ = true;
    if (app->preferences->hasFinishedOnboarding.get() || options.skipsOnboarding) {
        co_await app->capture->start();
        if (std::exchange(recoveredAtLaunch, false) && environment && environment->takeCopyMadeDuringRecovery)
            co_await environment->takeCopyMadeDuringRecovery();
    } else {
        // A first run, so the onboarding resumes where an interrupted one stopped and starts
        // capture itself.
        spawnDetached(runtime.main, presentOnboarding({OnboardingEntry::FirstRun{}}));
    }
    mark("capture");
    // The launch is a burst of its own (the library's first reads, the newest clips for the
    // substring scan, every library loaded and relocated): the first quiet while after it gives
    // back what it left, as after copies.
    if (memoryRelease)
        memoryRelease->noteActivity();

    reportLaunch();
    reportJoins();
    libraryCheck = JoinableTask::start(runtime.main,
                                       checkLibraryAfterLaunch(weak_from_this(), environment->paths.database, previousRunUnclean,
                                                               &runtime.clock, &runtime.background, &runtime.main));
    if (didRestoreBackup)
        showRestoreDoneAlert();
    if (options.panelProbeCount > 0)
        co_await runPanelProbe();
}

} // namespace tavlo
