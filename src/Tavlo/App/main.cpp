// tavlo-app: the clipboard manager itself. "--selftest" prints the text tables and exits; "--help"
// and "--version" print and exit, and a command line it cannot use is refused (status 2) before
// anything starts. Any other start needs an X display and a session bus, and says which is
// missing (status 1) instead of starting.
#include "Platform/Concurrency/AllocatorArenas.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/X11DisplayProbe.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/UI/Windows/QtMainExecutor.h"
#include "Tavlo/AppDelegate.h"
#include "Tavlo/QtTranslations.h"
#include "Tavlo/SelfTest.h"
#include "TavloAppCore/AppLanguageOverride.h"
#include "TavloAppCore/LaunchCommandLine.h"
#include "TavloAppCore/ShellLaunchOptions.h"
#include "TavloPreviews/DesktopIconMaker.h"

#include <QApplication>

#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool asksForSelfTest(int argc, char** argv)
{
    for (int index = 0; index < argc; ++index)
        if (std::string_view(argv[index]) == "--selftest")
            return true;
    return false;
}

// Termination signals are read from a signalfd on the event loop; blocked here, before any thread
// starts, every thread inherits the block and none takes the signal itself.
void blockTerminationSignals()
{
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGINT);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

bool hasText(const char* value)
{
    return value && *value;
}

std::vector<tavlo::URL> linkArguments(const std::vector<std::string>& arguments)
{
    std::vector<tavlo::URL> links;
    for (const std::string& text : tavlo::LaunchCommandLine::links(arguments))
        if (auto link = tavlo::URL::parse(text))
            links.push_back(std::move(*link));
    return links;
}

} // namespace

int main(int argc, char** argv)
{
    // Before any text is read, the self-test's included: every catalogue speaks the language the
    // user chose in Settings. Reading the choice creates nothing.
    tavlo::MessageLanguage::setOverride(tavlo::AppLanguageOverride::standard().language());
    if (asksForSelfTest(argc, argv)) {
        tavlo::SelfTest::write(std::cout);
        std::exit(0);
    }
    using tavlo::LaunchCommandLine;
    const std::vector<std::string> arguments(argv, argv + argc);
    const LaunchCommandLine commandLine = LaunchCommandLine::read(arguments, hasText(std::getenv("TAVLO_DATA_DIR")));
    switch (commandLine.action) {
    case LaunchCommandLine::Action::printUsage:
        std::cout << LaunchCommandLine::usage();
        return 0;
    case LaunchCommandLine::Action::printVersion:
        std::cout << LaunchCommandLine::versionText();
        return 0;
    case LaunchCommandLine::Action::refuse:
        std::cerr << "tavlo-app: " << commandLine.problem << "\n\n" << LaunchCommandLine::usage();
        return 2;
    case LaunchCommandLine::Action::run:
        break;
    }
    blockTerminationSignals();
    tavlo::limitAllocatorArenas();

    // Tavlo's windows are X11 windows: on a Wayland session they run on XWayland whatever
    // QT_QPA_PLATFORM says (the session's "wayland" would find no plugin, or windows that cannot
    // place themselves), and elsewhere only an unset variable is chosen for.
    const bool waylandSession = hasText(std::getenv("WAYLAND_DISPLAY"));
    const char* askedPlatform = std::getenv("QT_QPA_PLATFORM");
    if (!hasText(askedPlatform) || (waylandSession && std::string_view(askedPlatform) != "xcb")) {
        const char* session = waylandSession ? "a Wayland session with XWayland" : "an X11 session";
        const char* display = std::getenv("DISPLAY");
        if (!hasText(display)) {
            std::cerr << "tavlo-app: no X display: DISPLAY is not set; start Tavlo inside " << session << ".\n";
            return 1;
        }
        if (!tavlo::x11DisplayAnswers(display)) {
            std::cerr << "tavlo-app: no X display: cannot connect to \"" << display << "\"; start Tavlo inside " << session << ".\n";
            return 1;
        }
        if (hasText(askedPlatform))
            std::cerr << "tavlo-app: QT_QPA_PLATFORM=" << askedPlatform
                      << " set aside: on a Wayland session Tavlo's windows run on XWayland (xcb, DISPLAY " << display << ").\n";
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    std::shared_ptr<tavlo::DBusConnection> bus;
    try {
        bus = tavlo::DBusConnection::open(tavlo::DBusConnection::sessionBusAddress());
    } catch (const std::exception& error) {
        std::cerr << "tavlo-app: no session bus (" << error.what()
                  << "); start Tavlo inside a desktop session or under dbus-run-session.\n";
        return 1;
    }

    const tavlo::ShellLaunchOptions options = tavlo::ShellLaunchOptions::current(argc, argv);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName("Tavlo");
    QApplication::setDesktopFileName("com.pemtar.Tavlo");
    const std::unique_ptr<QTranslator> qtWords = tavlo::qtTranslations(tavlo::MessageLanguage::current());
    if (qtWords)
        QApplication::installTranslator(qtWords.get());
    tavlo::followDesktopIconTheme();

    // The shared clock's and pool's threads outlive main: a timer that fires after the return still
    // resumes its task through the main executor, so the executor is never destroyed (jobs that
    // arrive once the application has ended are dropped).
    static tavlo::ui::QtMainExecutor& mainExecutor = *new tavlo::ui::QtMainExecutor();
    int status = 0;
    std::weak_ptr<const void> library;
    {
        auto delegate = std::make_shared<tavlo::AppDelegate>(
            options, tavlo::ShellController::Runtime{mainExecutor, tavlo::SystemContinuousClock::shared(), tavlo::ThreadPool::shared()},
            bus, linkArguments(arguments));
        delegate->start();
        status = QApplication::exec();
        library = delegate->finish();
    }
    tavlo::AppDelegate::waitForLibraryToClose(library);
    // Work still in flight (a paste's record of use) ends here, not among the exit handlers: those
    // run after the statics made since the pool was (a statement's text) are destroyed.
    tavlo::SystemContinuousClock::shared().stop();
    tavlo::ThreadPool::shared().stop();
    return status;
}
