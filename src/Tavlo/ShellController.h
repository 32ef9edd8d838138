// The application's shell: the one object, made by the application delegate once the event loop
// runs, that owns everything built at run time (the service environment, the application model,
// the windows, the two hotkey centres, the command-line channel's server, the launch sentinel and
// the observers) and brings them up in a fixed order.
//
// Confined to the main executor. It is always held by a shared pointer: every task, observer and
// window callback it hands out holds it weakly and does nothing (or answers neutrally) once it is
// gone. Every operation is declared here so that callers may use one before its behaviour lands;
// the operations are spread over several source files by subject (launch, lifecycle, services,
// links, settings, dialogs, probe, windows).
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/JoinableTask.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Log/LogLevel.h"
#include "Platform/Log/Logger.h"
#include "Platform/Text/URL.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Tavlo/OwnTextInputFocus.h"
#include "Tavlo/PanelPeekSource.h"
#include "Tavlo/QtShellDialogs.h"
#include "TavloAppCore/AppEnvironment.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/DatabaseRecovery.h"
#include "TavloAppCore/LaunchSentinel.h"
#include "TavloAppCore/PanelScope.h"
#include "TavloAppCore/ShellLaunchOptions.h"
#include "TavloAutomation/ScriptingShell.h"
#include "TavloDomain/ClipID.h"
#include "TavloSupport/HookTable.h"
#include "TavloSupport/Timestamp.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tavlo::settingsui {
class AppearanceController;
}

namespace tavlo {

class AppModel;
class DBusConnection;
class DatabaseRecoveryModel;
class DebugLoggingSwitch;
class DesktopKeyBindings;
class DesktopTheme;
class QtWindowFader;
class SystemScreenEnvironment;
class ContinuousClock;
class Executor;
class MainExecutor;
class HotkeyCenter;
class IdleMemoryRelease;
class IPCServer;
class OpeningGate;
class MenuBarController;
class OnboardingWindowController;
class PanelWindowController;
class Preferences;
class QueueHUDWindowController;
class ScreenShareWatcher;
class SensitiveTextConsentWindow;
class WindowContextProviding;
struct CommandLineToolStatus;
struct OnboardingApp;
struct OnboardingContext;
struct OnboardingEntry;
struct SettingsActions;
struct SettingsDestination;
enum class SettingsPane : std::uint8_t;

class ShellController final : public QObject, public AppShell, public ScriptingShell, public std::enable_shared_from_this<ShellController> {
public:
    struct LaunchMark {
        std::string name;
        double milliseconds = 0;
    };

    // Where the shell runs and sleeps; all three outlive it. `background` runs the work that must
    // leave the main thread free (health checks, backups).
    struct Runtime {
        MainExecutor& main;
        ContinuousClock& clock;
        Executor& background;
    };

    // Stores the options; starts nothing.
    ShellController(ShellLaunchOptions options, Runtime runtime);
    ~ShellController() override;
    ShellController(const ShellController&) = delete;
    ShellController& operator=(const ShellController&) = delete;

    // --- Small helpers and the launch alerts ---------------------------------------------------
    // Wall-clock milliseconds since the kernel started this process; 0 when that is unknown.
    static double millisecondsSinceProcessStart();
    // The kernel's boot time in seconds since 1970; 0 when unknown.
    static std::int64_t bootTime();
    // In memory for an isolated run (onboarding marked finished when asked to skip it), else the
    // user's preference store.
    std::shared_ptr<Preferences> makePreferences() const;
    // TAVLO_LOG_LEVEL for the log files from the start, kept as what they hold while Settings'
    // "Debug logging" is off; `followDebugLoggingSwitch` lets the switch decide once settings exist.
    void useLogLevelOfEnvironment();
    void followDebugLoggingSwitch();
    // The application-wide shortcuts (undo, redo, cut, copy, paste, select all, close window).
    void installMainMenu();
    std::string restoreConfirmationMessage(const std::string& dateText) const;
    void showRestoreDoneAlert();
    void showLaunchFailure(const std::exception_ptr& error);

    // --- Launch -------------------------------------------------------------------------------
    // Runs the library check and every launch phase; when the user chose to quit, or a phase
    // failed and its alert was shown, asks for termination instead.
    Task<void> launch();
    // The services and models phases; throws what stopped them.
    Task<std::shared_ptr<AppModel>> bootstrap();
    // False when the user chose to quit on the recovery screen. `libraryFailed`: the library
    // failed as it was opened or read, so it is checked fully and counts as damaged.
    Task<bool> runLaunchCheck(bool libraryFailed = false);
    // Lets go of what a failed bootstrap built, so the library file can be set aside.
    void discardBootstrap();
    // Damage the running services meet in the library leads to the recovery screen at once:
    // capture's copies are held in memory meanwhile, the tool is told the library needs repair,
    // and the choice replaces the library under the running services, which then store the held
    // copies. Quitting there leaves the mark that brings the screen back at the next launch.
    void watchLibraryDamage();
    void libraryDamagedWhileRunning(const std::string& description);
    static Task<void> recoverWhileRunning(std::weak_ptr<ShellController> weak);
    // The whole library is checked in the background after a launch that followed an unclean
    // run, and otherwise once a week in quiet moments (LaunchIntegrityCheck); damage found leads
    // to the recovery screen as damage the services meet does.
    static Task<void> checkLibraryAfterLaunch(std::weak_ptr<ShellController> weak, std::filesystem::path library, bool previousRunUnclean,
                                              ContinuousClock* clock, Executor* background, Executor* main);
    static Task<void> flushSentinel(LaunchSentinel sentinel, std::int64_t bootTime);
    // While the launch waits on the recovery screen, the tool's socket answers every request with
    // the reason; stopped once the user has chosen.
    void refuseToolRequests(const TavloPaths& paths, DatabaseRecovery::Problem problem);
    // The recovery screen over the model, and closing it again.
    void openRecoveryWindow(std::shared_ptr<DatabaseRecoveryModel> model);
    void closeRecoveryWindow();
    void relaunch();

    // --- Application core services ------------------------------------------------------------
    void showPanel(PanelOpenSource source) override;
    void hidePanel(PanelCloseReason reason) override;
    void releasePanelKeyboard() override;
    void openURL(URL url) override;
    void revealInFileManager(std::vector<URL> fileURLs) override;
    void confirmPanicWipe() override;
    void closePreviewWindows() override;
    bool rememberTextInputFocus() override;
    bool pasteIntoTextInput(const std::string& text) override;

    // What the menu-bar item asks of the shell.
    void openPanel(PanelOpenSource source, std::optional<PanelScope> scope);
    void openOnboarding();
    // Asks for termination, which the application delegate turns into the orderly shutdown.
    void quit();
    // The menu-bar item, made and installed by the launch.
    void installMenuBar();
    void removeMenuBar();

    void observeNewClipSound();
    void soundForNewClip();
    void checkPractice();

    // --- Links and scripting ------------------------------------------------------------------
    Task<void> handleLink(URL url);
    bool confirmLink();
    bool isRunning() const override { return isRunning_; }
    Task<void> runScriptCommand(AutomationCommand command) override;
    Task<std::shared_ptr<AutomationHost>> scriptingHost() override;
    Task<std::vector<ScriptingCatalog::Clip>> scriptingRecentClips() override;
    Task<std::optional<ScriptingCatalog::Clip>> scriptingClip(std::string uniqueID) override;
    Task<std::vector<ScriptingRequests::Board>> scriptingBoards() override;
    void rememberScriptingClips(const std::vector<ScriptingRequests::Clip>& clips) override;

    // --- Lifecycle ----------------------------------------------------------------------------
    static constexpr Duration shutdownLimit = Duration::seconds(3);
    static constexpr Duration shutdownPoll = Duration::milliseconds(20);
    static constexpr Duration firstBackupCheck = Duration::seconds(300);
    static constexpr Duration backupCheckInterval = Duration::seconds(3600);

    // Runs the stop sequence for at most three seconds.
    Task<void> shutdown();
    Task<void> stopServices();
    void startBackupTask();
    Task<bool> backUpNow();
    void loginItemChanged();
    void applyLoginItem(bool enabled);
    // Mends the login entry and tool links a removed Tavlo left pointing at nothing.
    void mendLeftoverLinks();
    // Says in the quit's log what became of the clipboard Tavlo owned.
    void logHandover(const ClipboardHandover& handover);
    void applyTimeMachineSetting();
    void setExcludedFromBackup(bool include, const std::filesystem::path& folder);
    void startUpdaterAfterOnboarding();

    // --- Settings actions and their dialogs ---------------------------------------------------
    SettingsActions settingsActions();
    void showSettingsDestination(const SettingsDestination& destination);
    CommandLineToolStatus commandLineToolStatus() const;
    Task<CommandLineToolStatus> setCommandLineToolInstalled(bool installed);
    std::filesystem::path commandLineToolURL() const;
    Task<bool> clearLedger();
    void restoreBackup();
    void exportDiagnostics(std::shared_ptr<AppModel> model);
    Task<void> exportLedger();

    // --- Joins -------------------------------------------------------------------------------
    // Checks a value the shell hands a controller or model against its table of members and logs
    // each one left empty: a control joined to nothing would otherwise do nothing, silently.
    template <typename Struct> void checkJoins(const Struct& value, const HookTable<Struct>& table)
    {
        noteJoins(table.size(), table.emptyIn(value));
    }
    void noteJoins(std::size_t checked, const std::vector<std::string>& empty);
    // After the launch: the automation side and the Settings actions are checked too, then one
    // line says whether every join the launch made is set.
    void reportJoins();

    // --- Panel probe --------------------------------------------------------------------------
    Task<void> runPanelProbe();

    // --- Windows ------------------------------------------------------------------------------
    void openSettings(std::optional<SettingsPane> pane = std::nullopt);
    // The user started the application again: onboarding comes forward while it is open (a new
    // user is in the middle of it), else Settings, made or shown again, un-minimized and raised.
    void bringUpOnRestart();
    // A fresh root for the Settings window, showing `pane`.
    QWidget* makeSettingsContent(SettingsPane pane);
    void openPrivacyLedger();
    Task<void> presentOnboarding(OnboardingEntry entry);
    // The onboarding window's Back and Continue while it shows, for the panel to leave free.
    std::optional<ui::Rect> onboardingButtonsOnScreen() const;
    Task<OnboardingContext> makeOnboardingContext();
    std::optional<OnboardingApp> chooseAppToExclude();

    Runtime runtime;

    // --- State --------------------------------------------------------------------------------
    ShellLaunchOptions options;
    Logger logger{"com.pemtar.Tavlo", "app"};
    std::shared_ptr<AppModel> app;
    std::optional<AppEnvironment> environment;
    // Expires once the library opened at launch has closed its connections, whoever held it last.
    std::weak_ptr<const void> libraryWhileOpen;
    std::shared_ptr<WindowContextProviding> windowContext;
    std::shared_ptr<PanelWindowController> panelWindow;
    std::shared_ptr<QueueHUDWindowController> hudWindow;
    // The prompt before a program gets sensitive clips' text over automation.
    std::unique_ptr<SensitiveTextConsentWindow> consentWindow;
    std::shared_ptr<MenuBarController> menuBar;
    // The global hotkeys, and the centre reserved for the paste-queue interception. Made by the
    // launch, as they need the desktop's key grabbing; the global ones refuse the bindings the
    // desktop publishes, which Settings' shortcut fields refuse by name.
    std::shared_ptr<DesktopKeyBindings> desktopKeyBindings;
    std::shared_ptr<HotkeyCenter> hotkeyCenter;
    std::shared_ptr<HotkeyCenter> queueHotkeyCenter;
    std::shared_ptr<IPCServer> ipcServer;
    // Opens once the windows exist: the tool's requests that need one wait here while the launch
    // builds them, the reads are answered meanwhile.
    std::shared_ptr<OpeningGate> windowsBuilt;
    std::shared_ptr<IPCServer> refusingIPCServer;
    // The check of the library after launch; cancelled and awaited as Tavlo quits.
    std::optional<JoinableTask> libraryCheck;
    // Set while the running application waits on the recovery screen; read by the socket's tasks.
    std::atomic<bool> libraryNeedsRepair = false;
    // Moves each time the recovery window replaced the library while Tavlo ran: what a check
    // found in the file before then is about a file that is gone.
    std::uint64_t libraryReplacements = 0;
    // Gives back what a burst of copies, recognitions or tool requests left behind.
    std::shared_ptr<IdleMemoryRelease> memoryRelease;
    std::optional<LaunchSentinel> sentinel;
    // The sentinel's flush to the device, started once the tool is answered: the windows and
    // capture wait for it, so nothing is recorded before a crash of the machine would be told;
    // a quit waits for it too.
    std::optional<JoinableTask> sentinelFlush;
    // The run before this one did not end cleanly.
    bool previousRunUnclean = false;
    std::unique_ptr<QWidget> settingsWindow;
    std::unique_ptr<QWidget> ledgerWindow;
    // The notice that a backup was restored, shown without a nested event loop: the task that
    // shows it ends at once, also when Tavlo quits while the notice is up.
    std::unique_ptr<QWidget> restoreDoneAlert;
    std::shared_ptr<OnboardingWindowController> onboardingWindow;
    // Ends before the onboarding window's view tree goes.
    Subscription onboardingThemeFollowed;
    OwnTextInputFocus ownTextInput;
    bool observesPractice = false;
    std::optional<TaskHandle> backupTask;
    // The screen-reader watch: a session-bus connection of its own and its signal subscription.
    std::shared_ptr<DBusConnection> screenReaderBus;
    Subscription screenReaderObservation;
    std::shared_ptr<settingsui::AppearanceController> appearanceController;
    // The desktop's look, which every view root's environment follows, and the watch that keeps
    // its solid-background setting current; started with the windows, ended by the stop.
    std::shared_ptr<DesktopTheme> desktopTheme;
    // What the desktop says of screen sharing: the panel's reveals and sounds wait while it lasts.
    std::shared_ptr<ScreenShareWatcher> screenShare;
    Subscription solidBackgroundWatch;
    // Sets the widgets' palette again when the desktop's accent or scheme changes.
    Subscription desktopLookWatch;
    std::optional<ClipID> lastSoundedClip;
    // The armed watch of the capture sound; it ends with the shell.
    TaskHandle newClipSoundWatch;
    Timestamp soundsSince;
    bool didRestoreBackup = false;
    // The launch went through the recovery screen: the copy made meanwhile is taken once capture runs.
    bool recoveredAtLaunch = false;
    bool didStop = false;
    std::vector<LaunchMark> launchMarks;
    // What `checkJoins` found: how many members it checked, and those left empty ("Owner.member").
    std::size_t joinsChecked = 0;
    std::vector<std::string> joinsLeftEmpty;
    // Every alert and file dialog of the shell goes through here; tests answer them.
    std::shared_ptr<ShellDialogs> dialogs = std::make_shared<QtShellDialogs>();
    // The command-line tool that Settings links into the user's path: the one beside this
    // program (CommandLineToolLink::bundledTool); tests name a tool of their own.
    std::filesystem::path commandLineTool;
    // The termination request of the application delegate; ends the event loop when unset.
    std::function<void()> requestTermination;
    // What the panel and heads-up windows stand on; made with them.
    std::unique_ptr<SystemScreenEnvironment> screens;
    std::unique_ptr<QtWindowFader> fader;
    // The peek model's state as the panel's window reads it, copied on every change, so that the
    // window takes the strip's size when peek starts and the palette's when it ends.
    PanelPeekSource panelPeek;
    Subscription peekActiveForwarding;
    Subscription peekTilesForwarding;
    Subscription panelCloseNoting;
    std::unique_ptr<QWidget> recoveryWindow;
    // The watches of the launch-at-login, backup-hint and onboarding settings.
    Subscription loginItemWatch;
    Subscription timeMachineWatch;
    Subscription onboardingWatch;
    bool watchesTimeMachine = false;
    std::optional<LogLevel> environmentLogLevel;
    std::unique_ptr<DebugLoggingSwitch> debugLoggingSwitch;
    // The runtime folders this run created (innermost first); removed at quit when empty.
    std::vector<std::filesystem::path> madeRuntimeFolders;

private:
    // The paths of this run, in the runtime folder the command-line tool looks in; notes the
    // runtime folders it makes. The program's own folders are made as `folders` says.
    TavloPaths resolvePaths(TavloPaths::Folders folders = TavloPaths::Folders::created);
    void mark(std::string name);
    void watchLoginItem();
    void watchScreenReader();
    void startDesktopTheme();
    // Makes the view trees and the widgets' palette follow the appearance setting.
    void startAppearanceController();
    std::string phasesText() const;
    void reportLaunch();
    void startSocketServer();
    void createWindows();
    void forwardPeekToPanelWindow();

    bool isRunning_ = false;
};

} // namespace tavlo
