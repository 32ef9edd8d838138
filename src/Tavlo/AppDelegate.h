// Turns the application's life into the program's start-up and shut-down: it watches the
// termination signals, settles with another running copy on the session bus, takes the library's
// lock (a copy that finds it held by a process of another session names it and ends), launches
// the shell, keeps links that arrive before the shell runs, refreshes the permissions when the
// application becomes active, brings up Settings (or onboarding while it shows) when the user
// starts the application again, also when this start took over from an older copy, and
// turns every termination request (the tray's Quit, SIGTERM or SIGINT, another copy's "Quit")
// into one orderly shutdown. A second request while that shutdown runs quits at once.
//
// Main executor only. `main` blocks SIGTERM and SIGINT before any thread starts; the delegate reads
// them from a signalfd on the event loop.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/Log/Logger.h"
#include "Platform/Text/URL.h"
#include "Tavlo/ShellController.h"
#include "TavloAppCore/ShellLaunchOptions.h"
#include "TavloAutomation/LinkHandling.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

#include <sys/types.h>

class QSocketNotifier;

namespace tavlo {

class AutomationBusService;
class DBusConnection;
class InstanceService;

class AppDelegate final : public QObject, public LinkHandling, public std::enable_shared_from_this<AppDelegate> {
public:
    // `bus` is this run's session-bus connection; the delegate exports its objects there.
    AppDelegate(ShellLaunchOptions options, ShellController::Runtime runtime, std::shared_ptr<DBusConnection> bus,
                std::vector<URL> launchLinks);
    ~AppDelegate() override;

    // Installs the shortcuts and the signal watch, then creates the shell and starts it up.
    void start();
    // Links to hand to the shell: at once while it runs, else after its launch.
    void openURLs(std::vector<URL> urls);
    void handleLink(URL link) override { openURLs({std::move(link)}); }
    void becameActive();
    // The user started the application again: onboarding while it is open, else Settings.
    void reopen();
    void requestTermination();
    // After the event loop: withdraws the bus objects, lets the shell go and ends the media
    // helpers. What it returns expires once the library has closed its connections.
    std::weak_ptr<const void> finish();
    // Tasks that waited on the services end once the services are gone (the panel's search, a
    // read on the pool's threads), in events posted after the loop stopped. They run here until the last of them has let go of the library,
    // whose connections then close and copy the log into the file, so that a clean quit leaves the library whole in one file.
    static void waitForLibraryToClose(const std::weak_ptr<const void>& library);

    const ShellLaunchOptions options;
    std::shared_ptr<ShellController> shell;
    std::vector<URL> pendingURLs;
    bool isTerminating = false;

private:
    static Task<void> startUp(std::weak_ptr<AppDelegate> weak);
    static Task<void> handLinks(std::weak_ptr<ShellController> weak, std::vector<URL> urls);
    static Task<void> shutDown(std::shared_ptr<ShellController> shell);
    void watchTerminationSignals();
    void exportBusObjects();
    // Takes the library's lock for the process's life; when another process holds it, says which
    // and ends this run before it touches anything of the library. A copy that took over from
    // `replaced` waits for that copy's lock to go, within the handoff's wait.
    Task<bool> takeLibraryLock(std::optional<pid_t> replaced);

    ShellController::Runtime runtime_;
    std::shared_ptr<DBusConnection> bus_;
    Logger logger_{"com.pemtar.Tavlo", "app"};
    int signalDescriptor_ = -1;
    QSocketNotifier* signalNotifier_ = nullptr;
    std::unique_ptr<InstanceService> instanceService_;
    std::unique_ptr<AutomationBusService> automationService_;
};

} // namespace tavlo
