// The panel as a user of a stacking window manager meets it: opened over another application's
// window it takes the keyboard, the manager keeps it above, sticky and out of the taskbar, hiding
// it gives the keyboard back to that application, and opened again at once it waits for the
// keyboard rather than counting it lost, and is the active window again.
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Desktop/X11Desktop.h"
#include "Platform/UI/Windows/QtMainExecutor.h"
#include "TavloWindowing/FloatingPanel.h"
#include "TavloWindowing/PanelPresenter.h"
#include "TavloWindowing/QtWindowFader.h"
#include "TavloWindowing/SystemScreenEnvironment.h"
#include "TestSupport/PlainX11Window.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/StreamRecorder.h"
#include "TestSupport/XvfbServer.h"
#include "UITestSupport/EventLoopWait.h"
#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace tavlo {
namespace {

using testing::processEventsUntil;

// Openbox on the server, for as long as the object lives.
class Openbox {
public:
    explicit Openbox(const testing::XvfbServer& server) : server_(server)
    {
        const auto environment = testing::environmentWith({{"DISPLAY", server.displayName()}});
        const std::vector<std::string> arguments{"openbox", "--sm-disable"};
        auto argv = testing::nullTerminated(arguments);
        auto envp = testing::nullTerminated(environment);
        if (posix_spawnp(&pid_, "openbox", nullptr, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
    }
    ~Openbox()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            testing::waitForChild(pid_, std::chrono::seconds(20));
        }
    }

    // Waits until the manager has announced itself and loaded its theme on the root window: the
    // check window comes early in its start, before it takes on windows.
    bool isManaging() const
    {
        QDeadlineTimer deadline(60'000);
        while (!deadline.hasExpired()) {
            const auto result = server_.runClient({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_OB_THEME"});
            if (result.output.find("window id") != std::string::npos && result.output.find("_OB_THEME(") != std::string::npos)
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        }
        return false;
    }

private:
    const testing::XvfbServer& server_;
    pid_t pid_ = -1;
};

TEST(PanelUnderOpenboxTest, TakesTheKeyboardAndGivesItBackToTheApplicationBefore)
{
    testing::XvfbServer server;
    qputenv("DISPLAY", QByteArray::fromStdString(server.displayName()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    testing::ensureQtApplication();
    Openbox manager(server);
    ASSERT_TRUE(manager.isManaging()) << "Openbox did not start";

    // Another application's window, active.
    const testing::PlainX11Window editor(server.displayName(), 100, 100, 400, 300);
    // A request that reaches the manager before it has taken the new window on is dropped, so it
    // is repeated until the window is active.
    X11Desktop desktop(server.displayName());
    ASSERT_TRUE(processEventsUntil([&] {
        if (desktop.activeWindow() == editor.id())
            return true;
        server.runClient({"xdotool", "windowactivate", editor.idText()});
        return false;
    })) << "the other application's window did not become active";

    ui::QtMainExecutor executor;
    SystemScreenEnvironment screens(server.displayName());
    QtWindowFader fader;
    auto owned = std::make_unique<PanelPresenter>(
        PanelWindowConfiguration{{400, 300}, PanelWindowConfiguration::Placement::centered, true, false, std::nullopt}, screens, fader,
        executor);
    PanelPresenter& presenter = *owned;
    presenter.setContent(new QWidget());
    presenter.show(PanelScreenChoice::main());
    ASSERT_TRUE(processEventsUntil([&] { return presenter.panel().isKeyWindow(); }))
        << "the panel (" << presenter.panel().winId() << ", visible " << presenter.panel().isVisible() << ") did not get the keyboard; "
        << server.runClient({"xprop", "-root", "_NET_ACTIVE_WINDOW"}).output << server.runClient({"xdotool", "getwindowfocus"}).output;

    const std::string panelID = std::to_string(static_cast<std::uint32_t>(presenter.panel().winId()));
    const std::string states = server.runClient({"xprop", "-id", panelID, "_NET_WM_STATE", "_NET_WM_DESKTOP"}).output;
    // Openbox shows a window on every desktop through _NET_WM_DESKTOP alone and drops the sticky
    // state it does not support.
    for (const char* expected :
         {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_DESKTOP(CARDINAL) = 4294967295"})
        EXPECT_NE(states.find(expected), std::string::npos) << expected << " missing from\n" << states;

    presenter.hideImmediately();
    ASSERT_TRUE(processEventsUntil([&] { return desktop.activeWindow() == editor.id(); }))
        << "the keyboard did not go back to the application that had it";
    ASSERT_TRUE(processEventsUntil([] { return QGuiApplication::focusWindow() == nullptr; }));

    // Shown again, the panel waits for the manager to hand it the keyboard. Qt giving up its focus
    // window in that time, as the late end of its own wait for a FocusIn does, loses nothing.
    testing::StreamRecorder<PanelEvent> events(executor, presenter.events());
    presenter.show(PanelScreenChoice::main());
    presenter.checkKeyAfterResign();
    ASSERT_TRUE(processEventsUntil([&] { return presenter.panel().isKeyWindow(); })) << "the panel did not get the keyboard again";
    EXPECT_TRUE(events.values().empty()) << "the panel counted the keyboard it waited for as lost";

    // Once the panel has it, the keyboard going to another application is a loss.
    ASSERT_TRUE(processEventsUntil([&] {
        if (!events.values().empty())
            return true;
        if (desktop.activeWindow() != editor.id())
            server.runClient({"xdotool", "windowactivate", editor.idText()});
        return false;
    }));
    EXPECT_EQ(events.values(), std::vector<PanelEvent>{PanelEvent::lostKeyFocus()});

    // Closed and opened again at once, before Qt acts on the focus it lost, the panel is the
    // active window to Qt's widgets too, as screen readers learn of it, not only where keys go.
    presenter.show(PanelScreenChoice::main());
    ASSERT_TRUE(processEventsUntil([&] { return presenter.panel().isKeyWindow(); }));
    presenter.hideImmediately();
    presenter.show(PanelScreenChoice::main());
    EXPECT_TRUE(processEventsUntil([&] { return presenter.panel().isKeyWindow() && presenter.panel().isActiveWindow(); }))
        << "keys go to the panel (" << presenter.panel().isKeyWindow() << ") but Qt's active window is " << QApplication::activeWindow();

    // The recording ends on the main loop once the presenter has finished its stream.
    owned.reset();
    EXPECT_TRUE(processEventsUntil([&] { return events.hasEnded(); }));
}

} // namespace
} // namespace tavlo
