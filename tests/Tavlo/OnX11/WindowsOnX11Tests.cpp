// The panel and the queue's heads-up window as the X server and a window manager see them: the
// panel placed in the work area of the screen under the pointer, its window-manager hints, the
// heads-up window bypassing the window manager without taking input, and key focus going to
// another client's window.
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Desktop/X11Desktop.h"
#include "Platform/UI/Windows/QtMainExecutor.h"
#include "Tavlo/QueueHUDWindowController.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloSettings/InMemoryPreferenceStore.h"
#include "TavloSettings/Preferences.h"
#include "TavloWindowing/FloatingPanel.h"
#include "TavloWindowing/PanelPresenter.h"
#include "TavloWindowing/QtWindowFader.h"
#include "TavloWindowing/RectMath.h"
#include "TavloWindowing/SystemScreenEnvironment.h"
#include "TestSupport/PlainX11Window.h"
#include "TestSupport/StreamRecorder.h"
#include "TestSupport/XvfbServer.h"
#include "UITestSupport/EventLoopWait.h"
#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace tavlo {
namespace {

using testing::processEventsUntil;

// Formats the X window id in decimal for the command-line clients. Calling `winId()` makes Qt
// create the native window if there is none yet, so this also works before the window is shown. X
// ids fit in 32 bits, while Qt's `WId` is pointer-sized, hence the cast.
std::string idOf(const QWidget& window)
{
    return std::to_string(static_cast<std::uint32_t>(window.winId()));
}

// One server for the program: Qt connects to a display once.
class WindowsOnX11Test : public ::testing::Test {
protected:
    // The order matters: Qt reads `DISPLAY` and `QT_QPA_PLATFORM` when the application object is
    // constructed, so the server must be up and both variables set before `ensureQtApplication()`.
    // The work area is a root window property, so it holds for every test in the suite.
    static void SetUpTestSuite()
    {
        server = new testing::XvfbServer();
        qputenv("DISPLAY", QByteArray::fromStdString(server->displayName()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        testing::ensureQtApplication();
        // A 30-point bar at the top of the desktop, as a window manager would publish it.
        run({"xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA", "0, 30, 1280, 994"});
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    // Runs a client on the test server and returns its standard output. A non-zero exit code is
    // recorded as a failure but the test goes on, because gtest's `ASSERT_` macros can't be used
    // in a function that returns a value. `arguments` must not be empty, since `front()` names the
    // program in the message.
    static std::string run(const std::vector<std::string>& arguments)
    {
        const auto result = server->runClient(arguments);
        EXPECT_EQ(result.exitCode, 0) << arguments.front() << ": " << result.errorOutput;
        return result.output;
    }

    // Null outside the suite: set in `SetUpTestSuite`, deleted in `TearDownTestSuite`.
    static testing::XvfbServer* server;
    ui::QtMainExecutor executor;
};

testing::XvfbServer* WindowsOnX11Test::server = nullptr;

TEST_F(WindowsOnX11Test, ThePanelOpensInTheWorkAreaOfThePointersScreenWithItsHints)
{
    // On another Qt platform `winId()` would not be an X window id and the queries below would
    // mean nothing.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    SystemScreenEnvironment screens(server->displayName());
    const auto list = screens.screens();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().frame, rects::make(0, 0, 1280, 1024));
    // The origin here is bottom-left: the 30-point bar at the top shortens the height, 1024 - 30 =
    // 994, and leaves y at 0.
    EXPECT_EQ(list.front().visibleFrame, rects::make(0, 0, 1280, 994)) << "the monitor within the work area";

    QtWindowFader fader;
    PanelPresenter presenter({{400, 300}, PanelWindowConfiguration::Placement::bottomEdge, true, false, std::nullopt}, screens, fader,
                             executor);
    presenter.setContent(new QWidget());
    // The pointer moves before `show`, which picks the screen under it.
    run({"xdotool", "mousemove", "900", "500"});
    presenter.show(PanelScreenChoice::withMouse());
    FloatingPanel& panel = presenter.panel();
    ASSERT_TRUE(processEventsUntil([&] { return panel.windowHandle()->isExposed(); }));

    X11Desktop desktop(server->displayName());
    const auto frame = desktop.frame(static_cast<X11Window>(panel.winId()));
    ASSERT_TRUE(frame);
    // Here y runs down from the top. The work area ends at 30 + 994 = 1024, so y = 1024 - 8 - 300
    // = 716, and x = (1280 - 400) / 2 = 440.
    EXPECT_EQ(*frame, (DesktopRect{440, 716, 400, 300})) << "8 points above the bottom of the work area, centred";

    const std::string hints =
        run({"xprop", "-id", idOf(panel), "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_DESKTOP", "WM_CLASS", "_NET_WM_PID"});
    // 4294967295 is 0xFFFFFFFF, which stands for all desktops. For the process id only the
    // presence of the property is checked, not its value.
    for (const char* expected : {"_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                                 "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_STICKY", "_NET_WM_DESKTOP(CARDINAL) = 4294967295",
                                 "\"com.pemtar.Tavlo\", \"com.pemtar.Tavlo\"", "_NET_WM_PID(CARDINAL) = "})
        EXPECT_NE(hints.find(expected), std::string::npos) << expected << " missing from\n" << hints;
}

TEST_F(WindowsOnX11Test, FocusOnAnotherClientsWindowAndADesktopSwitchAreReported)
{
    SystemScreenEnvironment screens(server->displayName());
    QtWindowFader fader;
    ManualExecutor checks;
    // Declared after `checks` and before the presenter and recorder, so it is destroyed after
    // those two while the executor still exists.
    testing::RunsToRestAtExit rest(checks);
    PanelPresenter presenter({{300, 200}, PanelWindowConfiguration::Placement::centered, true, false, std::nullopt}, screens, fader,
                             checks);
    presenter.setContent(new QWidget());
    testing::StreamRecorder<PanelEvent> events(checks, presenter.events());
    presenter.show(PanelScreenChoice::main());
    // The panel has to hold the keyboard first, or there would be no loss of focus to report.
    ASSERT_TRUE(processEventsUntil([&] { return presenter.panel().isKeyWindow(); }));

    // A plain window of another client takes the keyboard.
    testing::PlainX11Window other(server->displayName(), 0, 0, 100, 100);
    run({"xdotool", "windowfocus", "--sync", other.idText()});
    // Qt gives a null focus window once no window of this application has the focus. Only then is
    // the executor run, so the presenter's check sees the settled state.
    ASSERT_TRUE(processEventsUntil([&] { return QGuiApplication::focusWindow() == nullptr; }));
    checks.runUntilIdle();
    EXPECT_EQ(events.values(), std::vector<PanelEvent>{PanelEvent::lostKeyFocus()});

    // The window manager switches to another desktop.
    run({"xprop", "-root", "-f", "_NET_CURRENT_DESKTOP", "32c", "-set", "_NET_CURRENT_DESKTOP", "1"});
    // The executor is drained on each pass, because the property change arrives through Qt's event
    // loop while the presenter and recorder work on `checks`. The count is 2 because the focus
    // event is already recorded.
    ASSERT_TRUE(processEventsUntil([&] {
        checks.runUntilIdle();
        return events.values().size() == 2;
    }));
    EXPECT_EQ(events.values().back(), PanelEvent::activeSpaceChanged());
    presenter.hideImmediately();
    checks.runUntilIdle();
}

TEST_F(WindowsOnX11Test, TheHeadsUpWindowBypassesTheWindowManagerAndLeavesFocusAlone)
{
    // An ordinary window of the application takes the focus first, so that there is a focus the
    // heads-up window could steal.
    QWidget settings;
    settings.resize(200, 100);
    settings.show();
    settings.activateWindow();
    ASSERT_TRUE(processEventsUntil([&] { return QGuiApplication::focusWindow() == settings.windowHandle(); }));

    SystemScreenEnvironment screens(server->displayName());
    VirtualClock clock;
    Preferences preferences(std::make_shared<InMemoryPreferenceStore>());
    auto queue = QueueModel::preview(QueueState{}, executor, clock);
    Observable<PanelModel::Phase> panelPhase{PanelModel::Phase::hidden};
    QueueHUDWindowController hud(*queue, panelPhase, preferences, screens, executor, new QLabel("Queue"));
    queue->start();
    QWidget& window = hud.window();
    ASSERT_TRUE(processEventsUntil([&] { return window.isVisible() && window.windowHandle()->isExposed(); }));

    const std::string attributes = run({"xwininfo", "-id", idOf(window)});
    // With override-redirect set, the window manager does not place, decorate or manage the
    // window.
    EXPECT_NE(attributes.find("Override Redirect State: yes"), std::string::npos) << attributes;
    const std::string hints = run({"xprop", "-id", idOf(window), "WM_HINTS", "_NET_WM_WINDOW_TYPE"});
    EXPECT_NE(hints.find("Client accepts input or input focus: False"), std::string::npos) << hints;
    EXPECT_NE(hints.find("_NET_WM_WINDOW_TYPE_NOTIFICATION"), std::string::npos) << hints;

    const std::string focusBefore = run({"xdotool", "getwindowfocus"});
    // With `--window` the coordinates are relative to the heads-up window, so the click lands
    // inside it.
    run({"xdotool", "mousemove", "--window", idOf(window), "20", "20", "click", "1"});
    // Lets Qt handle input that has already arrived before focus is compared, first as the X
    // server sees it and then as Qt does.
    QCoreApplication::processEvents();
    EXPECT_EQ(run({"xdotool", "getwindowfocus"}), focusBefore);
    EXPECT_EQ(QGuiApplication::focusWindow(), settings.windowHandle());
}

} // namespace
} // namespace tavlo
