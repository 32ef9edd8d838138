// The gallery's focus page under a private X server and a private D-Bus session with its own
// accessibility bus: keys that xdotool types move the focus (Tab within the sidebar, Ctrl+Tab to
// the form's text field, F6 back to where the sidebar left off), and a screen reader's library
// hears each newly focused element by name.
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Windows/QtMainExecutor.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Windows/X11WindowProperties.h"
#include "TavloUIGallery/GalleryPage.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/XvfbServer.h"
#include "UITestSupport/EventLoopWait.h"
#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

std::vector<std::string> linesOf(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(FocusEndToEnd, KeysFromXdotoolMoveTheFocusAndAScreenReaderHearsEachFocusedName)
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
    QCoreApplication::setApplicationName("TavloFocusProbe");

    const std::filesystem::path heard = session.folder() / "focused.txt";
    session.startService({"/usr/bin/python3", (testing::sourceTree() / "tests/Platform/UIFocusDesktop/atspi_focus.py").string(),
                          "TavloFocusProbe", heard.string()},
                         {{"DISPLAY", server.displayName()}});
    ASSERT_TRUE(testing::processEventsUntil([&] { return !linesOf(heard).empty(); }))
        << testing::contentsOf(session.folder() / "services.log");

    OffscreenRenderer renderer(testing::testMeasurer());
    const gallery::GalleryPage* page = gallery::galleryPage("focus");
    ASSERT_NE(page, nullptr);
    QtMainExecutor executor;
    ViewWidget window(page->build(renderer), executor, testing::testMeasurer());
    window.resize(static_cast<int>(page->size.width), static_cast<int>(page->size.height));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::string id = std::to_string(window.winId());
    auto focused = server.runClient({"xdotool", "windowfocus", "--sync", id});
    ASSERT_EQ(focused.exitCode, 0) << focused.errorOutput;
    ASSERT_TRUE(testing::processEventsUntil([&] { return QApplication::activeWindow() == &window; }));

    // The page starts with "Recent" focused by its binding.
    struct Step {
        const char* key;
        const char* focused;
    };
    const std::vector<Step> steps{
        {"Tab", "Pinned"}, {"ctrl+Tab", "Search"}, {"shift+F6", "Pinned"}, {"shift+Tab", "Recent"}, {"F6", "Search"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        auto pressed = server.runClient({"xdotool", "key", step.key});
        ASSERT_EQ(pressed.exitCode, 0) << pressed.errorOutput;
        EXPECT_TRUE(testing::processEventsUntil([&] { return linesOf(heard).back() == step.focused; }))
            << "heard:\n"
            << testing::contentsOf(heard) << testing::contentsOf(session.folder() / "services.log");
    }

    // The server's own word on who gets the keys, which the panel trusts when Qt's focus lags.
    EXPECT_TRUE(X11WindowProperties::holdsInputFocus(*window.windowHandle()));
    QWidget other;
    other.resize(100, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(other.winId())}).exitCode, 0);
    EXPECT_FALSE(X11WindowProperties::holdsInputFocus(*window.windowHandle()));
    EXPECT_TRUE(X11WindowProperties::holdsInputFocus(*other.windowHandle()));
}

} // namespace
} // namespace tavlo::ui
