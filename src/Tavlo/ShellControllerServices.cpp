// What the application core and the tray icon ask of the shell: showing and hiding the panel
// window, handing URLs and files to the desktop, the panic-wipe prompt, the application's own
// text input, and two watches run for the core: the sound of a newly captured clip and the
// onboarding's practice step.
//
// A watch is armed once and fires once: its first change schedules one main-thread run of its
// handler, which holds the shell weakly and arms the watch again.
#include "Platform/Desktop/DBusConnection.h"
#include "Tavlo/FileManagerReveal.h"
#include "TavloMenuBarUI/MenuBarController.h"
#include "TavloOnboardingUI/OnboardingWindowController.h"
#include "Tavlo/PanelWindowController.h"
#include "Tavlo/ShellController.h"
#include "Tavlo/XdgOpen.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/OnboardingEntry.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloDomain/ClipStore.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Sounds/PanelSounds.h"
#include "TavloSettings/Preferences.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tavlo {

namespace {

constexpr Duration hideFade = Duration::milliseconds(90);

std::string_view closeReasonName(PanelCloseReason reason)
{
    switch (reason) {
    case PanelCloseReason::escape:
        return "escape";
    case PanelCloseReason::pasted:
        return "pasted";
    case PanelCloseReason::lostFocus:
        return "lost focus";
    case PanelCloseReason::hotkeyToggle:
        return "shortcut";
    }
    return "unknown";
}

// Records a practice flag while the onboarding window shows the practice step.
void recordPractice(const ShellController& shell, bool OnboardingModel::Practice::*flag)
{
    if (!shell.app || !shell.onboardingWindow || shell.app->onboarding->step.get() != OnboardingModel::Step::practice)
        return;
    shell.app->onboarding->recordPractice(flag);
}

// The selection of a text input after a paste, as the focus remembers it.
std::optional<OwnTextInputFocus::TextRange> selectionOf(QWidget& input)
{
    if (auto* field = qobject_cast<QLineEdit*>(&input)) {
        if (field->hasSelectedText())
            return OwnTextInputFocus::TextRange{field->selectionStart(), field->selectionLength()};
        return OwnTextInputFocus::TextRange{field->cursorPosition(), 0};
    }
    QTextCursor cursor;
    if (auto* editor = qobject_cast<QTextEdit*>(&input))
        cursor = editor->textCursor();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&input))
        cursor = plain->textCursor();
    else
        return std::nullopt;
    return OwnTextInputFocus::TextRange{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

// Arms a one-shot watch over two observables: the first change of either runs `handler` once, in
// a later turn of the main executor, and stops watching both.
template <typename First, typename Second>
void watchOnce(Observable<First>& first, Observable<Second>& second, MainExecutor& main, std::function<void()> handler)
{
    struct Armed {
        Subscription first;
        Subscription second;
        bool fired = false;
        std::function<void()> handler;
    };
    const auto armed = std::make_shared<Armed>();
    armed->handler = std::move(handler);
    // Observers may be called on any thread; the handler and the cancelling run on the main one.
    const auto fire = [armed, &main](const auto&) {
        main.execute([armed] {
            if (std::exchange(armed->fired, true))
                return;
            armed->first.cancel();
            armed->second.cancel();
            std::exchange(armed->handler, nullptr)();
        });
    };
    armed->first = first.observe(fire);
    armed->second = second.observe(fire);
}

// The newest clip the tray menu offers: none while the application is locked, else the newest
// clip that is not sensitive.
std::optional<ClipSummary> newestOffered(const AppModel& app)
{
    if (app.appLock->isLocked.get())
        return std::nullopt;
    const std::vector<ClipSummary>& newest = app.panel->warm();
    const auto offered =
        std::find_if(newest.begin(), newest.end(), [](const ClipSummary& clip) { return clip.sensitivity == Sensitivity::none; });
    if (offered == newest.end())
        return std::nullopt;
    return *offered;
}

// Waits for the next change of the history, then runs the handler in a later turn of the main
// executor: the root model heard of the change first and applies it to the panel's list in the
// turn already queued, so the handler reads the list with the change in it.
Task<void> soundAfterNextChange(std::weak_ptr<ShellController> weak, AsyncStream<ClipChange> changes, MainExecutor* main)
{
    const std::optional<ClipChange> change = co_await changes.next();
    if (!change)
        co_return;
    main->execute([weak] {
        if (const std::shared_ptr<ShellController> shell = weak.lock())
            shell->soundForNewClip();
    });
}

} // namespace

void ShellController::showPanel(PanelOpenSource source)
{
    if (panelWindow)
        panelWindow->show();
    // On a Wayland session onboarding's try passes only through the compositor's binding: the key
    // grab sees the shortcut only while an X11 window (onboarding's own) has the keyboard.
    const auto* hotkey = std::get_if<PanelOpenSource::Hotkey>(&source.source);
    if (hotkey && app && (hotkey->throughCompositor || !app->permissions->desktopBackend().isWaylandSession()))
        app->onboarding->noteOpenedWithHotkey();
}

void ShellController::hidePanel(PanelCloseReason reason)
{
    const bool pasted = reason == PanelCloseReason::pasted;
    logger.info("Panel closed: {}", publicValue(std::string(closeReasonName(reason))));
    if (panelWindow)
        panelWindow->hide(pasted ? Duration::zero() : hideFade);
    if (pasted)
        recordPractice(*this, &OnboardingModel::Practice::pasted);
    if (app)
        app->onboarding->notePanelClosed(reason);
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        static_cast<void>(ownTextInput.restore());
}

void ShellController::releasePanelKeyboard()
{
    if (panelWindow)
        panelWindow->releaseKeyboard();
}

void ShellController::openURL(URL url)
{
    if (!XdgOpen::open(url))
        logger.error("Opening a link failed: {}", publicValue(std::string(url.scheme().value_or(""))));
}

void ShellController::revealInFileManager(std::vector<URL> fileURLs)
{
    const Logger log = logger;
    FileManagerReveal(DBusConnection::sessionBusAddress(), [log](const std::string& reason) {
        log.error("Showing files in the file manager failed: {}", publicValue(reason));
    }).showItems(std::move(fileURLs));
}

void ShellController::confirmPanicWipe()
{
    if (!menuBar)
        return;
    // The alert comes to the front and takes the keyboard itself.
    spawnDetached(runtime.main, menuBar->confirmPanicWipe());
}

void ShellController::closePreviewWindows()
{
    if (!panelWindow)
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == AppShell::previewWindowIdentifier)
            window->close();
    }
}

bool ShellController::rememberTextInputFocus()
{
    if (ownTextInput.remember())
        return true;
    // Onboarding's practice paste belongs in its practice field, clicked or not: without it the
    // panel would paste the sample into whichever application was in front before onboarding.
    return onboardingWindow && onboardingWindow->focusPracticeField() && ownTextInput.remember();
}

bool ShellController::pasteIntoTextInput(const std::string& text)
{
    if (!ownTextInput.restore())
        return false;
    // The window asked to come back after the panel is not active yet when this runs, often: the
    // input it focused takes the paste all the same.
    QWidget* input = ownTextInput.rememberedInput();
    if (!input)
        return false;
    const QString pasted = QString::fromStdString(text);
    if (auto* field = qobject_cast<QLineEdit*>(input))
        field->insert(pasted);
    else if (auto* editor = qobject_cast<QTextEdit*>(input))
        editor->insertPlainText(pasted);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(input))
        plain->insertPlainText(pasted);
    ownTextInput.selection = selectionOf(*input);
    return true;
}

void ShellController::openPanel(PanelOpenSource source, std::optional<PanelScope> scope)
{
    if (!app)
        return;
    if (scope)
        app->panel->openInScope(source, *scope);
    else
        app->panel->open(source);
    showPanel(std::move(source));
}

void ShellController::openOnboarding()
{
    if (!app)
        return;
    const std::vector<PermissionRepair> repairs =
        PermissionRepair::needed(app->permissions->status.get(), app->preferences->pasteMode.get());
    OnboardingEntry entry{OnboardingEntry::RunAgain{}};
    if (!repairs.empty())
        entry = {OnboardingEntry::Repair{repairs.front()}};
    spawnDetached(runtime.main, presentOnboarding(std::move(entry)));
}

void ShellController::observeNewClipSound()
{
    if (!app || !environment || !environment->clips)
        return;
    newClipSoundWatch = spawn(runtime.main, soundAfterNextChange(weak_from_this(), environment->clips->changes(), &runtime.main));
    const std::optional<ClipSummary> newest = newestOffered(*app);
    lastSoundedClip = newest ? std::optional(newest->id) : std::nullopt;
}

void ShellController::soundForNewClip()
{
    if (!app)
        return;
    const std::optional<ClipSummary> newest = newestOffered(*app);
    if (newest && newest->id != lastSoundedClip && !app->capture->isPaused() && newest->createdAt >= soundsSince && panelWindow)
        panelWindow->controller->sounds->play(PanelSound::capture());
    lastSoundedClip = newest ? std::optional(newest->id) : std::nullopt;
    observeNewClipSound();
}

void ShellController::checkPractice()
{
    if (!app)
        return;
    if (const std::optional<PasteShape> shape = app->panel->activeShape.get(); shape && *shape != PasteShape::original)
        recordPractice(*this, &OnboardingModel::Practice::changedShape);
    if (app->queue->phase() != QueuePhase::none())
        recordPractice(*this, &OnboardingModel::Practice::usedQueue);
    observesPractice = onboardingWindow != nullptr;
    if (!observesPractice)
        return;
    watchOnce(app->panel->activeShape, app->queue->state, runtime.main, [weak = weak_from_this()] {
        if (const auto shell = weak.lock())
            shell->checkPractice();
    });
}

} // namespace tavlo
