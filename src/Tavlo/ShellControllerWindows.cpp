// The application's ordinary windows, each made once and reused: Settings (given new content when
// opened at a pane), the Privacy Ledger (kept with its first content) and onboarding (made anew
// after it closed, with a fresh context), and the dialog that picks an application to exclude.
//
// An application on this desktop is a .desktop file.
#include "Platform/Process/OwnProgram.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/UI/Windows/SystemTrayStatusItem.h"
#include "Tavlo/AppStrings.h"
#include "Tavlo/DesktopTheme.h"
#include "Tavlo/PanicWipeAlert.h"
#include "Tavlo/RecoveryWindow.h"
#include "TavloOnboardingUI/InstalledPasswordManagers.h"
#include "TavloOnboardingUI/OnboardingAppEntry.h"
#include "TavloOnboardingUI/OnboardingWindowController.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/Desktop/DesktopEntryIndex.h"
#include "Tavlo/ShellController.h"
#include "Tavlo/ShellDialogs.h"
#include "Tavlo/ShellWindow.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/HandOverHooks.h"
#include "TavloAppCore/MenuBarRouting.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloDesign/TavloThemeObserver.h"
#include "TavloMenuBarUI/MenuBarController.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"
#include "TavloSettings/InMemoryPreferenceStore.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/PrivacyLedgerView.h"
#include "TavloSettingsUI/SettingsView.h"
#include "TavloSupport/TavloPaths.h"

#include <QDateTime>

#include <string>

namespace tavlo {

namespace {

// Where frames are kept: nowhere in an isolated run.
std::shared_ptr<PreferenceStore> frameStore(const ShellLaunchOptions& options)
{
    // A null store switches off both halves of a ShellWindow's memory: storedFrame finds nothing,
    // so the window opens centred at its default size, and storeFrame returns before writing.
    if (options.isIsolated())
        return nullptr;
    return Preferences::makeDefaults(std::string(TavloPaths::bundleIdentifier));
}

// A named coroutine with the weak pointer as a by-value parameter: the parameter is copied into
// the coroutine's frame, so the task does not depend on the closure that started it.
Task<std::optional<OnboardingApp>> chosenApp(std::weak_ptr<ShellController> weak)
{
    // The strong pointer keeps the shell alive while its modal chooser runs. A shell already gone
    // gives none, the same answer as a cancelled dialog.
    const std::shared_ptr<ShellController> shell = weak.lock();
    co_return shell ? shell->chooseAppToExclude() : std::nullopt;
}

Task<void> nothingToAsk()
{
    co_return;
}

// What the tray menu asks, passed on to the shell while it exists.
class ShellMenuRouting final : public MenuBarRouting {
public:
    // The shell owns the menu bar controller that receives this object, so a strong pointer here
    // could close a circle of owners and keep the shell from being destroyed.
    explicit ShellMenuRouting(std::weak_ptr<ShellController> shell) : shell_(std::move(shell)) { }

    void openPanel(PanelOpenSource source, std::optional<PanelScope> scope) override
    {
        if (const auto shell = shell_.lock())
            shell->openPanel(std::move(source), std::move(scope));
    }
    void openSettings() override
    {
        if (const auto shell = shell_.lock())
            shell->openSettings();
    }
    void openPrivacyLedger() override
    {
        if (const auto shell = shell_.lock())
            shell->openPrivacyLedger();
    }
    void openOnboarding() override
    {
        if (const auto shell = shell_.lock())
            shell->openOnboarding();
    }
    void relaunch() override
    {
        if (const auto shell = shell_.lock())
            shell->relaunch();
    }
    void quit() override
    {
        // The locked pointer holds the shell until this call returns, even if quitting drops its
        // other owners.
        if (const auto shell = shell_.lock())
            shell->quit();
    }

private:
    std::weak_ptr<ShellController> shell_;
};

} // namespace

// Without a pane an open or closed window keeps the content it has; with one, the view is rebuilt
// there. So onboarding's "change shortcut" lands on the shortcuts pane even if Settings was left
// on another, while a first opening without a pane starts at general.
void ShellController::openSettings(std::optional<SettingsPane> pane)
{
    if (!app)
        return;
    // The cast is unchecked and relies on the assignment at the end of this method storing a
    // ShellWindow.
    if (auto* window = static_cast<ShellWindow*>(settingsWindow.get())) {
        if (pane)
            window->setContent(makeSettingsContent(*pane));
        window->bringForward();
        return;
    }
    // The frame name is part of the preference key, here "windowFrame.TavloSettings"; renaming it
    // loses the remembered place. A stored "100 80 600 400" comes back at 100, 80 but as 680 by
    // 480, since the minimum size wins.
    auto window = std::make_unique<ShellWindow>(ShellWindow::Configuration{AppStrings::text("app.window.settings.title"), QSize(780, 560),
                                                                           QSize(680, 480), "TavloSettings", frameStore(options)});
    // The content goes in before the window is shown, because setContent may raise the minimum
    // size to fit it.
    window->setContent(makeSettingsContent(pane.value_or(SettingsPane::general)));
    window->bringForward();
    settingsWindow = std::move(window);
}

// Onboarding wins only while its window is really visible; a controller whose window is missing or
// hidden falls through to Settings, so something always comes forward if the app exists.
void ShellController::bringUpOnRestart()
{
    if (onboardingWindow && onboardingWindow->window() && onboardingWindow->window()->isVisible()) {
        onboardingWindow->show();
        return;
    }
    openSettings();
}

// Builds a new view on each call and leaves it without an owner: the caller must pass it to
// ShellWindow::setContent, which takes it and deletes the previous one later. The caller also
// checks app first.
QWidget* ShellController::makeSettingsContent(SettingsPane pane)
{
    return settingsui::SettingsView::make(app, settingsActions(), pane, {runtime.main, runtime.clock});
}

void ShellController::openPrivacyLedger()
{
    if (!app)
        return;
    if (auto* window = static_cast<ShellWindow*>(ledgerWindow.get())) {
        window->bringForward();
        return;
    }
    auto window = std::make_unique<ShellWindow>(ShellWindow::Configuration{AppStrings::text("app.window.ledger.title"), QSize(720, 560),
                                                                           QSize(560, 420), "TavloPrivacyLedger", frameStore(options)});
    // Time, time zone and locale are read once, when the view is built; later openings return
    // above and pass no new ones.
    window->setContent(new settingsui::PrivacyLedgerView({app->ledger, app->preferences, settingsActions(), &runtime.main},
                                                         {Timestamp(QDateTime::currentMSecsSinceEpoch()), currentTimeZoneIdentifier()},
                                                         MessageLanguage::locale()));
    window->bringForward();
    ledgerWindow = std::move(window);
}

// If a window already exists it is shown again and the entry passed in is dropped.
Task<void> ShellController::presentOnboarding(OnboardingEntry entry)
{
    // A coroutine keeps only a raw this, so this pointer holds the shell alive while the task is
    // suspended.
    const auto self = shared_from_this();
    if (!app)
        co_return;
    if (onboardingWindow) {
        onboardingWindow->show();
        co_return;
    }
    OnboardingContext context = co_await makeOnboardingContext();
    // Both conditions are checked again because the state can change during the wait. Two calls
    // may both pass the first check while sources are being detected; the second to resume finds
    // the window made by the first and leaves it alone.
    if (!app || onboardingWindow)
        co_return;
    const std::weak_ptr<ShellController> weak = weak_from_this();
    onboardingWindow = std::make_shared<OnboardingWindowController>(
        app, std::move(entry), std::move(context),
        [weak] {
            if (const auto shell = weak.lock()) {
                // The theme subscription follows the content tree of this window, so it ends
                // before the window is released. Clearing onboardingWindow is what lets the next
                // call build a new one.
                shell->onboardingThemeFollowed = {};
                shell->onboardingWindow.reset();
                shell->observesPractice = false;
            }
        },
        runtime.main, runtime.clock, desktopTheme ? desktopTheme->environment() : ui::EnvironmentValues());
    // The constructor received the environment of this moment; following the theme carries later
    // changes into the window's tree.
    if (desktopTheme)
        onboardingThemeFollowed = desktopTheme->follow(onboardingWindow->content()->tree());
    onboardingWindow->show();
    // The close callback clears this flag, so a window made after an earlier one closed starts the
    // check again.
    if (!observesPractice)
        checkPractice();
}

std::optional<ui::Rect> ShellController::onboardingButtonsOnScreen() const
{
    return onboardingWindow ? onboardingWindow->bottomBarOnScreen() : std::nullopt;
}

// The closures capture the shell weakly, because the finished context moves into a window the
// shell itself owns. They look things up when called, so a menu bar installed after this point is
// still found.
Task<OnboardingContext> ShellController::makeOnboardingContext()
{
    const auto self = shared_from_this();
    const std::weak_ptr<ShellController> weak = weak_from_this();
    OnboardingContext context;
    // No step here takes a dragged application, so onboarding is handed no location of its own.
    context.progress = options.isIsolated() ? std::make_shared<InMemoryPreferenceStore>()
                                            : Preferences::makeDefaults(std::string(TavloPaths::bundleIdentifier));
    // No desktop asks the user before a program reads the clipboard: there is nothing to request.
    context.requestPasteboardAccess = [] { return nothingToAsk(); };
    context.changeShortcut = [weak] {
        if (const auto shell = weak.lock())
            shell->openSettings(SettingsPane::shortcuts);
    };
    context.chooseApp = [weak] { return chosenApp(weak); };
    context.passwordManagers = installedPasswordManagers(DesktopEntryIndex());
    context.statusItemFrame = [weak]() -> std::optional<ScreenRect> {
        const auto shell = weak.lock();
        if (!shell || !shell->menuBar)
            return std::nullopt;
        return shell->menuBar->statusItemFrame();
    };
    context.allKeysKeycap = [weak]() -> std::optional<std::string> {
        const auto shell = weak.lock();
        if (!shell || !shell->app)
            return std::nullopt;
        return panelKeycap(*shell->app, PanelCommand(PanelCommand::Case::shortcutSheet));
    };
    if (app && app->dataTransfer) {
        // A copy of its own keeps the model alive across the wait, even if the shell lets go of
        // app meanwhile.
        const std::shared_ptr<AppModel> model = app;
        const std::vector<DataTransferModel::DetectedSource> sources = co_await model->dataTransfer->detectSources();
        // Only the first source is offered: with two detected, the second is ignored. The flag
        // below is written in either case, so an empty result sets it to false.
        if (!sources.empty())
            context.importSource = sources.front();
        model->onboarding->hasImportSource.set(context.importSource.has_value());
    }
    checkJoins(context, onboardingContextHooks());
    co_return context;
}

// Runs once: a second call, or one before app exists, does nothing.
void ShellController::installMenuBar()
{
    if (menuBar || !app)
        return;
    const std::weak_ptr<ShellController> weak = weak_from_this();
    const std::weak_ptr<PanelModel> panel = app->panel;
    // The closures read the shell's state at each call, so a desktopTheme set later still counts;
    // until then the theme is light and motion is not reduced. The clock gives seconds from
    // milliseconds: 1500 becomes 1.5.
    MenuBarController::Environment environment{
        .main = runtime.main,
        .clock = runtime.clock,
        .makeStatusItem = [] { return ui::makeSystemTrayStatusItem(); },
        .confirmPanicWipeAlert =
            [weak](const MenuBarStrings& strings) {
                // A shell that is gone counts as a refusal, so nothing is confirmed without the
                // question being put.
                const auto shell = weak.lock();
                return shell && askPanicWipe(*shell->dialogs, strings);
            },
        .frontmostApp = [panel]() -> std::optional<AppIdentity> {
            const auto model = panel.lock();
            // Tavlo's own identity is filtered out, so the menu gets none while Tavlo is in front.
            if (!model || !model->currentFrontmost() || model->currentFrontmost()->bundleID == TavloPaths::bundleIdentifier)
                return std::nullopt;
            return model->currentFrontmost();
        },
        .theme =
            [weak] {
                const auto shell = weak.lock();
                return shell && shell->desktopTheme ? shell->desktopTheme->themeObserver().theme() : TavloTheme(TavloAppearance::light);
            },
        .reducesMotion =
            [weak] {
                const auto shell = weak.lock();
                return shell && shell->desktopTheme && shell->desktopTheme->reducesMotion();
            },
        .now = [] { return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0; },
    };
    checkJoins(environment, MenuBarController::Environment::hooks());
    // The member is set before install, so anything that asks the shell for the status item during
    // installation finds the controller.
    menuBar = MenuBarController::make(app, std::make_shared<ShellMenuRouting>(weak), MessageLanguage::locale(), std::move(environment));
    menuBar->install();
}

// The controller stays in menuBar after its item is uninstalled, and installMenuBar returns early
// while it is set.
void ShellController::removeMenuBar()
{
    if (menuBar)
        menuBar->uninstall();
}

// Does not consult app, so it also works when there is none. A recovery window still held is
// destroyed by the assignment at the end.
void ShellController::openRecoveryWindow(std::shared_ptr<DatabaseRecoveryModel> model)
{
    auto window = std::make_unique<RecoveryWindow>(std::move(model), runtime.main,
                                                   desktopTheme ? desktopTheme->environment() : ui::EnvironmentValues());
    window->show();
    window->raise();
    window->activateWindow();
    recoveryWindow = std::move(window);
}

void ShellController::closeRecoveryWindow()
{
    if (!recoveryWindow)
        return;
    // The window may be closing itself (its close button quits): it goes once the event is done.
    QWidget* window = recoveryWindow.release();
    // After the release no smart pointer owns the widget, so deleteLater must follow. Hiding comes
    // first because the deletion waits for the event loop.
    window->hide();
    window->deleteLater();
}

// Blocks until the user answers, then turns the chosen desktop file into the application's
// description, looking at the standard entry folders.
std::optional<OnboardingApp> ShellController::chooseAppToExclude()
{
    const std::optional<std::filesystem::path> chosen = dialogs->runApplicationChooser();
    if (!chosen)
        return std::nullopt;
    return onboardingAppFromEntry(*chosen, DesktopEntryIndex::standardFolders());
}

} // namespace tavlo
