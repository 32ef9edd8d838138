// A window of the view layer on Qt's X11 platform: xdotool clicks its button and types into its
// text field through a private X server, and the button's action runs and the binding reads what
// was typed.
#include "Platform/UI/Button.h"
#include "Platform/UI/QtMainExecutor.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewWidget.h"
#include "TestSupport/XvfbServer.h"
#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavlo::ui {
namespace {

// Runs Qt's event loop until `done` holds or a minute has passed; whether it held.
bool processEventsUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(60'000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return done();
}

std::string number(int value)
{
    return std::to_string(value);
}

TEST(EndToEndTest, XdotoolClicksAButtonAndTypesIntoATextField)
{
    testing::XvfbServer server;
    qputenv("DISPLAY", QByteArray::fromStdString(server.displayName()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    testing::ensureQtApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    int saves = 0;
    std::string text;
    View root = VStack({.spacing = 20}, {Button("Save", [&] { ++saves; }).frame(FixedFrame{120, 30}),
                                         TextField({.text = {[&] { return text; }, [&](std::string typed) { text = std::move(typed); }}}).frame(FixedFrame{200, 24})})
                    .frame(FixedFrame{300, 120});
    QtMainExecutor executor;
    ViewWidget window(root, executor, testing::testMeasurer());
    window.resize(300, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::string id = number(static_cast<int>(window.winId()));

    // A column 74 points high centred in 120: the button at 23 to 53, the field at 73 to 97.
    auto clicked = server.runClient({"xdotool", "mousemove", "--window", id, "150", "38", "click", "1"});
    ASSERT_EQ(clicked.exitCode, 0) << clicked.errorOutput;
    EXPECT_TRUE(processEventsUntil([&] { return saves == 1; })) << "the button's action ran " << saves << " times";

    auto focused = server.runClient({"xdotool", "mousemove", "--window", id, "150", "85", "click", "1", "windowfocus", "--sync", id});
    ASSERT_EQ(focused.exitCode, 0) << focused.errorOutput;
    ASSERT_TRUE(processEventsUntil([&] { return QApplication::focusWidget() != nullptr; }));
    auto typed = server.runClient({"xdotool", "type", "--delay", "20", "abc"});
    ASSERT_EQ(typed.exitCode, 0) << typed.errorOutput;
    EXPECT_TRUE(processEventsUntil([&] { return text == "abc"; })) << "the binding reads \"" << text << "\"";
    EXPECT_EQ(saves, 1);
}

} // namespace
} // namespace tavlo::ui
