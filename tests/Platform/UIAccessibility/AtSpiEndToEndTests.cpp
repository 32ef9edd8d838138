// A window of the view layer read by a screen reader's library: under a private X server and a
// private D-Bus session with its own accessibility bus, pyatspi finds the window's push button by
// name and its heading, and pressing the button through AT-SPI runs the button's action.
#include "Platform/UI/AccessibilityTraits.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/QtMainExecutor.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/ViewWidget.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/XvfbServer.h"
#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace tavlo::ui {
namespace {

bool processEventsUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(90'000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return done();
}

std::string contentsOf(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AtSpiEndToEnd, AScreenReaderFindsTheButtonAndTheHeadingAndPressesTheButton)
{
    testing::XvfbServer server;
    testing::DBusSession session;
    session.startService({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, {{"DISPLAY", server.displayName()}});
    session.waitForName("org.a11y.Bus");

    qputenv("DISPLAY", QByteArray::fromStdString(server.displayName()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(session.address()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    testing::ensureQtApplication();
    QCoreApplication::setApplicationName("TavloAccessibilityProbe");

    int copies = 0;
    View root = VStack({Text("Recent").accessibilityAddTraits(AccessibilityTraits::header), Button("Copy", [&] { ++copies; })}).frame(FixedFrame{200, 100});
    QtMainExecutor executor;
    ViewWidget window(root, executor, testing::testMeasurer());
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const std::filesystem::path result = session.folder() / "result.txt";
    session.startService({"/usr/bin/python3", (testing::sourceTree() / "tests/Platform/UIAccessibility/atspi_press.py").string(), "TavloAccessibilityProbe", "Copy", "Recent",
                          result.string()},
                         {{"DISPLAY", server.displayName()}});
    ASSERT_TRUE(processEventsUntil([&] { return std::filesystem::exists(result) && copies > 0; }))
        << "pyatspi reported: " << (std::filesystem::exists(result) ? contentsOf(result) : "nothing") << "\n"
        << contentsOf(session.folder() / "services.log");
    EXPECT_EQ(contentsOf(result).rfind("pressed", 0), 0u) << contentsOf(result);
    EXPECT_EQ(copies, 1);
}

} // namespace
} // namespace tavlo::ui
