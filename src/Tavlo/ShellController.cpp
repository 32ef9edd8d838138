/*
 * Holds the shell's small helpers: clock and boot readings, the choice of preference store, the
 * application-wide key handling, and the alerts after a restore or a failed launch. The two alerts
 * treat control differently: the restore notice is kept in a member and its method returns at
 * once, while the launch failure blocks until it is dismissed and then quits.
 */
#include "Tavlo/ShellController.h"

#include "Platform/Database/DatabaseError.h"
#include "Platform/Process/BootTime.h"
#include "Platform/Process/ProcessStartTime.h"
#include "Platform/UI/Controls/ClosedPopUpKeys.h"
#include "Platform/UI/Input/KeyRecording.h"
#include "Tavlo/AppStrings.h"
#include "Tavlo/PanelWindowController.h"
#include "Tavlo/QueueHUDWindowController.h"
#include "Tavlo/SensitiveTextConsentWindow.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CommandLineToolLink.h"
#include "TavloAppCore/DebugLoggingSwitch.h"
#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloIPC/IPCServer.h"
#include "TavloSettings/InMemoryPreferenceStore.h"
#include "TavloSettings/Preferences.h"
#include "TavloSystem/WindowContextProviding.h"
#include "TavloWindowing/QtWindowFader.h"
#include "TavloWindowing/SystemScreenEnvironment.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace tavlo {

namespace {

Timestamp wallClockNow()
{
    // Counts from 1970 and cuts off fractions of a millisecond, so 1.2349 seconds after the epoch
    // gives 1234.
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    return Timestamp(std::chrono::duration_cast<std::chrono::milliseconds>(since1970).count());
}

// What the launch-failure alert tells the user: a database's statements stay in the log.
std::string describe(const std::exception_ptr& error)
{
    // Rethrowing is how the type behind an exception_ptr is reached. The database handler comes
    // first so that its text without SQL wins over the general what(). A null pointer throws
    // nothing and, like an exception of a foreign type, ends at the fallback text below.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const DatabaseError& caught) {
        return caught.descriptionWithoutSQL();
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
    }
    return "Unknown error";
}

// Ctrl+W closes the application's active window from anywhere in it; Qt's text inputs bind the
// editing keys themselves.
class CloseWindowShortcut final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must match exactly, so Ctrl+Shift+W is left alone.
        if (key->key() != Qt::Key_W || key->modifiers() != Qt::ControlModifier)
            return QObject::eventFilter(watched, event);
        QWidget* window = QApplication::activeWindow();
        // A filter on the application sees the same key again for the window and for the widgets
        // inside it; acting only on the active window's own handle handles it once. While a field
        // there records a key, Ctrl+W goes through to that field.
        if (!window || watched != window->windowHandle() || ui::KeyRecording::isRecordingIn(QApplication::focusWidget()))
            return QObject::eventFilter(watched, event);
        // Qt sends ShortcutOverride ahead of KeyPress. Accepting the first claims the key as an
        // ordinary press, so the window is closed only on the second.
        if (event->type() == QEvent::KeyPress)
            window->close();
        event->accept();
        return true;
    }
};

} // namespace

ShellController::ShellController(ShellLaunchOptions options, Runtime runtime)
    : runtime(runtime), options(std::move(options)), soundsSince(wallClockNow()), commandLineTool(CommandLineToolLink::bundledTool())
{
}

ShellController::~ShellController() = default;

double ShellController::millisecondsSinceProcessStart()
{
    return millisecondsSinceProcessStarted().value_or(0);
}

std::int64_t ShellController::bootTime()
{
    return machineBootTime().value_or(0);
}

std::shared_ptr<Preferences> ShellController::makePreferences() const
{
    if (!options.isIsolated())
        return std::make_shared<Preferences>(Preferences::makeDefaults(std::string(TavloPaths::bundleIdentifier)));
    auto preferences = std::make_shared<Preferences>(std::make_shared<InMemoryPreferenceStore>());
    // An in-memory store starts afresh in each run, so the mark is set here every time. A run on
    // the user's own store has returned above and is not affected by this option.
    if (options.skipsOnboarding)
        preferences->hasFinishedOnboarding.set(true);
    return preferences;
}

void ShellController::installMainMenu()
{
    // The application is also the filter's parent, so the filter lives as long as it does. Each
    // call installs a further one, so a single call is enough.
    qApp->installEventFilter(new CloseWindowShortcut(qApp));
    ui::openClosedPopUpsOnKeys(*qApp);
}

std::string ShellController::restoreConfirmationMessage(const std::string& dateText) const
{
    return AppStrings::format("app.restore.confirm.message %@", {dateText});
}

void ShellController::showRestoreDoneAlert()
{
    auto alert = std::make_unique<QMessageBox>(QMessageBox::Information, QString::fromStdString(AppStrings::text("app.restore.done.title")),
                                               QString::fromStdString(AppStrings::text("app.restore.done.message")));
    alert->addButton(QString::fromStdString(AppStrings::text("app.common.ok")), QMessageBox::AcceptRole);
    alert->show();
    alert->activateWindow();
    // Keeps the notice alive after this method returns. A notice still held from an earlier call
    // is destroyed by the assignment.
    restoreDoneAlert = std::move(alert);
}

void ShellController::showLaunchFailure(const std::exception_ptr& error)
{
    // The same text serves as window title and as message; the cause goes into the informative
    // text below.
    QMessageBox alert(QMessageBox::Critical, QString::fromStdString(AppStrings::text("app.launch.failed.title")),
                      QString::fromStdString(AppStrings::text("app.launch.failed.title")));
    alert.setInformativeText(QString::fromStdString(describe(error)));
    alert.addButton(QString::fromStdString(AppStrings::text("app.common.quit")), QMessageBox::AcceptRole);
    alert.activateWindow();
    // Runs a nested event loop, so the alert can live on the stack, and quit() follows however the
    // alert was closed.
    alert.exec();
    quit();
}

} // namespace tavlo
