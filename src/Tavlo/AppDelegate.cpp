/*
 * Drives one run as a chain of coroutines on the main executor. start() creates the shell and
 * spawns startUp(), which claims the bus name, takes the library lock, launches the shell and then
 * delivers the links gathered in pendingURLs. Termination requests meet in requestTermination(),
 * where isTerminating separates the first one, which spawns shutDown(), from a repeat, which exits
 * at once. When the event loop has returned, finish() must come before waitForLibraryToClose(),
 * because it yields the weak pointer the latter watches. Spawned work and stored callbacks mostly
 * hold weak pointers, so they do not prolong the delegate's life.
 */
#include "Tavlo/AppDelegate.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Desktop/DBusConnection.h"
#include "Platform/MediaHelper/MediaHelpers.h"
#include "Tavlo/AppStrings.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/InstanceIdentity.h"
#include "TavloAppCore/InstanceService.h"
#include "TavloAppCore/LibraryLock.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/SingleInstance.h"
#include "TavloAutomation/AutomationBusService.h"
#include "TavloAutomation/LinkForwarding.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <variant>

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace tavlo {

namespace {

// How long a quit waits for the last task that holds the library once the services have stopped.
constexpr std::chrono::seconds libraryCloseLimit{3};

// A coroutine because the claim's context takes it as a callback, yet it never suspends: exec()
// runs a nested event loop and the task ends when the user closes the alert.
Task<void> showNewerInstanceAlert()
{
    QMessageBox alert(QMessageBox::Information, QString::fromStdString(AppStrings::text("app.instance.newer.title")),
                      QString::fromStdString(AppStrings::text("app.instance.newer.message")));
    alert.addButton(QString::fromStdString(AppStrings::text("app.common.ok")), QMessageBox::AcceptRole);
    alert.activateWindow();
    alert.exec();
    co_return;
}

// Blocks in a nested event loop until the alert is closed. The message takes the process number
// first and the display second, in the order of the placeholders in its key.
void showLibraryInUseAlert(const LibraryLock::Holder& holder)
{
    const std::string unknown = AppStrings::text("app.instance.libraryInUse.unknown");
    std::string display = holder.display.empty() ? unknown : holder.display;
    // The host is added just when the holder runs on another machine: display ":0" on host "desk"
    // reads ":0 @ desk" here, but plain ":0" on desk itself. A missing process number or display
    // reads as the localized "unknown".
    if (!holder.host.empty() && holder.host != LibraryLock::Holder::current().host)
        display += " @ " + holder.host;
    QMessageBox alert(QMessageBox::Warning, QString::fromStdString(AppStrings::text("app.instance.libraryInUse.title")),
                      QString::fromStdString(AppStrings::format("app.instance.libraryInUse.message %@ %@",
                                                                {holder.pid ? std::to_string(*holder.pid) : unknown, display})));
    alert.addButton(QString::fromStdString(AppStrings::text("app.common.ok")), QMessageBox::AcceptRole);
    alert.activateWindow();
    alert.exec();
}

} // namespace

AppDelegate::AppDelegate(ShellLaunchOptions options, ShellController::Runtime runtime, std::shared_ptr<DBusConnection> bus,
                         std::vector<URL> launchLinks)
    : options(std::move(options)), pendingURLs(std::move(launchLinks)), runtime_(runtime), bus_(std::move(bus))
{
}

AppDelegate::~AppDelegate()
{
    if (signalDescriptor_ >= 0)
        ::close(signalDescriptor_);
}

// The delegate must already be owned by a shared_ptr, since weak_from_this() gives an empty
// pointer otherwise and startUp() would end without launching anything. The signal watch comes
// before the shell exists; a request in that state goes straight to QCoreApplication::exit.
void AppDelegate::start()
{
    // Launching is about to finish.
    watchTerminationSignals();
    // Launching has finished.
    shell = std::make_shared<ShellController>(options, runtime_);
    shell->installMainMenu();
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // The delegate owns the shell and the shell stores this callback, so a strong pointer here
    // would make a cycle that keeps both alive.
    shell->requestTermination = [weak] {
        if (auto delegate = weak.lock())
            delegate->requestTermination();
    };
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            becameActive();
    });
    spawnDetached(runtime_.main, startUp(weak));
}

// Turns signals into ordinary event-loop work, so that the shutdown starts from normal code and
// not from a signal handler, where few calls are allowed. A signalfd receives just the signals
// that are blocked, which is why the mask has to be set before this runs.
void AppDelegate::watchTerminationSignals()
{
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGINT);
    signalDescriptor_ = ::signalfd(-1, &blocked, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signalDescriptor_ < 0) {
        logger_.error("Termination signals cannot be watched: {}", publicValue(std::string(std::strerror(errno))));
        return;
    }
    signalNotifier_ = new QSocketNotifier(signalDescriptor_, QSocketNotifier::Read, this);
    QObject::connect(signalNotifier_, &QSocketNotifier::activated, this, [this] {
        signalfd_siginfo info{};
        // The descriptor does not block, so the loop drains every queued record and stops when
        // read() finds nothing. If SIGTERM and SIGINT are both pending, requestTermination() runs
        // twice, and the second call ends the run at once.
        while (::read(signalDescriptor_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
            requestTermination();
    });
}

// Needs a bus connection and an existing shell, because the shell is passed on as the scripting
// port; startUp() calls it with both in place. Links that arrive over the bus come back through
// handleLink() and so follow the same queueing as openURLs().
void AppDelegate::exportBusObjects()
{
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    instanceService_ = std::make_unique<InstanceService>(*bus_, InstanceIdentity::current(), runtime_.main,
                                                         InstanceService::Handlers{.reopen =
                                                                                       [weak] {
                                                                                           if (auto delegate = weak.lock())
                                                                                               delegate->reopen();
                                                                                       },
                                                                                   .quit =
                                                                                       [weak] {
                                                                                           if (auto delegate = weak.lock())
                                                                                               delegate->requestTermination();
                                                                                       }});
    automationService_ =
        std::make_unique<AutomationBusService>(*bus_, AutomationBusService::Ports{.scripting = shell, .links = shared_from_this()},
                                               runtime_.clock, runtime_.main, runtime_.background);
}

Task<void> AppDelegate::startUp(std::weak_ptr<AppDelegate> weak)
{
    auto delegate = weak.lock();
    if (!delegate)
        co_return;
    // The shell is kept in this frame, so launch() and the links below still have it after the
    // delegate's strong pointer is released.
    std::shared_ptr<ShellController> shell = delegate->shell;
    std::optional<pid_t> replaced;
    if (delegate->bus_) {
        delegate->exportBusObjects();
        const std::string busName = SingleInstance::busNameFor(delegate->options);
        SingleInstance::Context context{
            .connection = delegate->bus_,
            .busName = busName,
            .isolated = delegate->options.isIsolated(),
            .forwardsLinks = !delegate->pendingURLs.empty(),
            .identity = InstanceIdentity::current(),
            .clock = &delegate->runtime_.clock,
            .showNewerInstanceAlert = showNewerInstanceAlert,
        };
        Task<SingleInstance::Result> claiming = SingleInstance::claim(std::move(context));
        const auto result = co_await std::move(claiming);
        replaced = result.replaced;
        // Any outcome but launch ends this copy. Its links are forwarded if the running copy took
        // over and is known by its bus name; a link that fails is logged and the next one is still
        // tried.
        if (result.outcome != SingleInstance::Outcome::launch) {
            if (result.outcome == SingleInstance::Outcome::handedOver && result.running) {
                for (const URL& link : delegate->pendingURLs) {
                    try {
                        LinkForwarding::forward(*delegate->bus_, result.running->uniqueName(), link.text());
                    } catch (const std::exception& error) {
                        delegate->logger_.error("The running Tavlo did not take a link: {}", publicValue(std::string(error.what())));
                    }
                }
            }
            delegate->pendingURLs.clear();
            // The shell exists and no termination has begun, so this normally goes through
            // shutDown() rather than a bare exit.
            delegate->requestTermination();
            co_return;
        }
    }
    const bool locked = co_await delegate->takeLibraryLock(replaced);
    if (!locked)
        co_return;
    // Released for the length of the launch, so that this coroutine does not keep the delegate
    // alive while it waits. It is locked again afterwards, and a delegate that has gone meanwhile
    // ends the start-up.
    delegate.reset();

    co_await shell->launch();

    delegate = weak.lock();
    if (!delegate)
        co_return;
    // Taken out of the member before the loop, because handleLink() suspends and openURLs() could
    // change pendingURLs while it is being walked. The list holds the launch links first, then
    // those that came in during the launch.
    std::vector<URL> links = std::move(delegate->pendingURLs);
    delegate->pendingURLs.clear();
    // The user who started this copy over an older one expects to see something; a link already
    // brings its own result, so Settings is not raised on top of it.
    if (replaced && links.empty())
        delegate->reopen();
    for (URL& link : links)
        co_await shell->handleLink(std::move(link));
}

// A member coroutine that uses `this` after suspending, so the caller must hold a strong pointer
// until it ends, as startUp() does. It returns true when the run may go on and false when it has
// already asked the event loop to exit.
Task<bool> AppDelegate::takeLibraryLock(std::optional<pid_t> replaced)
{
    const std::filesystem::path folder = options.supportFolder();
    std::variant<LibraryLock, LibraryLock::Holder> taken = LibraryLock::take(folder, LibraryLock::Holder::current());
    // The copy replaced reads as ended once its main thread has, while its other threads, and
    // the lock with them, may take a moment more to go.
    const Duration deadline = runtime_.clock.now() + SingleInstance::quitWait;
    // Retries just while the holder is the very process that was replaced. With replaced 4120 and
    // holder 4120 it polls until the deadline; a holder 4200, or no replaced copy at all, skips
    // the wait and is reported below.
    while (replaced && std::holds_alternative<LibraryLock::Holder>(taken) && std::get<LibraryLock::Holder>(taken).pid == replaced
           && runtime_.clock.now() < deadline) {
        const bool slept = co_await runtime_.clock.sleep(SingleInstance::quitPoll);
        if (!slept)
            break;
        taken = LibraryLock::take(folder, LibraryLock::Holder::current());
    }
    // Getting a LibraryLock does not mean the lock is held: take() can also return one that could
    // not be locked. That case is logged and the run continues; just a named Holder stops it.
    if (LibraryLock* lock = std::get_if<LibraryLock>(&taken)) {
        if (!lock->isHeld())
            logger_.error("The library's lock cannot be taken in {}; running without it", publicValue(folder.string()));
        lock->holdUntilExit();
        co_return true;
    }
    const LibraryLock::Holder& holder = std::get<LibraryLock::Holder>(taken);
    logger_.error("Another Tavlo (pid {}, display {}, host {}) uses this library; this one quits without touching it",
                  publicValue(holder.pid ? std::to_string(*holder.pid) : std::string("unknown")), publicValue(holder.display),
                  publicValue(holder.host));
    showLibraryInUseAlert(holder);
    pendingURLs.clear();
    // Ends the run directly instead of through requestTermination(), because the shell has not
    // been launched and the exit status must be 1, not 0.
    isTerminating = true;
    QCoreApplication::exit(1);
    co_return false;
}

// While the shell is not running, links are appended in order of arrival behind those given at
// launch, and startUp() delivers them. Once it runs, they bypass the queue.
void AppDelegate::openURLs(std::vector<URL> urls)
{
    if (shell && shell->isRunning()) {
        spawnDetached(runtime_.main, handLinks(shell, std::move(urls)));
        return;
    }
    pendingURLs.insert(pendingURLs.end(), std::make_move_iterator(urls.begin()), std::make_move_iterator(urls.end()));
}

// The frame owns the links, and the shell is locked afresh for each one. If the shell goes away
// between two links, the rest are dropped.
Task<void> AppDelegate::handLinks(std::weak_ptr<ShellController> weak, std::vector<URL> urls)
{
    for (URL& link : urls) {
        auto shell = weak.lock();
        if (!shell)
            co_return;
        co_await shell->handleLink(std::move(link));
    }
}

// The shell may exist before it has its app, so an activation during start-up does nothing.
void AppDelegate::becameActive()
{
    if (shell && shell->app)
        spawnDetached(runtime_.main, shell->app->permissions->refresh());
}

// A window that is already shown is no reason to do nothing: the user who starts Tavlo again
// wants it in front, and a minimized Settings window counts as shown to Qt.
void AppDelegate::reopen()
{
    // A request that comes before the shell runs is dropped, unlike a link, which is kept until
    // after the launch.
    if (shell && shell->isRunning())
        shell->bringUpOnRestart();
}

void AppDelegate::requestTermination()
{
    // Without a shell there is nothing to stop in order. With a shutdown already under way, this
    // is the way out for a user who does not want to wait for it.
    if (!shell || isTerminating) {
        QCoreApplication::exit(0);
        return;
    }
    isTerminating = true;
    spawnDetached(runtime_.main, shutDown(shell));
}

std::weak_ptr<const void> AppDelegate::finish()
{
    // The weak pointer has to be copied before the shell is reset, since it is read from the
    // shell. Without a shell it is empty, counts as expired, and the later wait ends at once.
    std::weak_ptr<const void> library = shell ? shell->libraryWhileOpen : std::weak_ptr<const void>();
    // The bus services go before the shell, so no call from the bus can arrive for a shell that is
    // being taken down.
    automationService_.reset();
    instanceService_.reset();
    shell.reset();
    // Requests still waiting for a media helper fail now, and let go of what they held.
    MediaHelpers::shared().close();
    return library;
}

void AppDelegate::waitForLibraryToClose(const std::weak_ptr<const void>& library)
{
    const Logger logger("com.pemtar.Tavlo", "app");
    using std::chrono::milliseconds;
    // The events of a task that ends on another thread are awaited without spinning.
    QTimer wake;
    // processEvents() with WaitForMoreEvents sleeps until an event comes, and the library may be
    // released on another thread without posting one. The tick wakes the loop about every 5 ms to
    // check again, so the limit of 3 s holds even when nothing else happens.
    wake.start(milliseconds(5));
    const auto started = std::chrono::steady_clock::now();
    while (!library.expired() && std::chrono::steady_clock::now() < started + libraryCloseLimit)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Cut to whole milliseconds: a wait of 0.4 ms counts as 0 and is not logged.
    const auto waited = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started);
    if (!library.expired())
        logger.error("The library was still in use {} s after Tavlo stopped; it closes with the process, and its log is copied "
                     "into it at the next launch",
                     libraryCloseLimit.count());
    else if (waited > milliseconds(0))
        logger.debug("The library closed {} ms after the services stopped", waited.count());
    // Requests cancelled as the panel went end on this thread; their tasks free themselves here.
    QCoreApplication::sendPostedEvents();
}

// Takes the shell by shared_ptr so that it outlives the suspension. After a complete stop, exit(0)
// merely ends the event loop, and the delegate's members are taken down later by finish().
Task<void> AppDelegate::shutDown(std::shared_ptr<ShellController> shell)
{
    co_await shell->shutdown();
    if (!shell->didStop) {
        // The stop was left unfinished, so its services still run on their threads: destroying
        // what they use under them would crash the quit. The process ends here instead, and the
        // run stays marked unclean for the next launch's check.
        std::_Exit(0);
    }
    QCoreApplication::exit(0);
}

} // namespace tavlo
