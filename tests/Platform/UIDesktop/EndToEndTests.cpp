// A window of the view layer on Qt's X11 platform: xdotool clicks its button and types into its
// text field through a private X server, and the button's action runs and the binding reads what
// was typed; a button presents a popover that Esc and a click outside close, and a click inside it
// reaches its content. One server serves the suite, since Qt connects to a display once per
// process.
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/Popover.h"
#include "Platform/UI/Windows/QtMainExecutor.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "UITestSupport/DesktopServer.h"
#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(QGuiApplication::platformName(), "xcb"); }

    testing::XvfbServer& server = testing::desktopServer();
};

TEST_F(EndToEndTest, XdotoolClicksAButtonAndTypesIntoATextField)
{

    int saves = 0;
    std::string text;
    View root =
        VStack(
            {.spacing = 20},
            {Button("Save", [&] { ++saves; }).frame(FixedFrame{120, 30}),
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

TEST_F(EndToEndTest, AButtonPresentsAPopoverThatEscAndAClickOutsideClose)
{
    bool presented = false;
    int dismissals = 0;
    QtMainExecutor executor;
    ViewWidget window(View(), executor, testing::testMeasurer());
    std::function<void()> show;
    show = [&] {
        View button = Button("Edit", [&] {
                          presented = true;
                          executor.execute(show);
                      }).frame(FixedFrame{120, 30});
        window.tree().setRoot(presentingPopover(button,
                                                Popover{.isPresented = presented,
                                                        .content = Text("Pinboard").padding(12),
                                                        .onDismiss =
                                                            [&] {
                                                                ++dismissals;
                                                                presented = false;
                                                                executor.execute(show);
                                                            }})
                                  .frame(FixedFrame{.width = 300, .height = 200, .alignment = Alignment::top}));
        // A new root is drawn, and laid out, when its window is asked to repaint, as the
        // application's own callers of setRoot do.
        window.update();
    };
    show();
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::string id = number(static_cast<int>(window.winId()));
    auto popover = []() -> QWidget* {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "popover" && window->isVisible())
                return window;
        }
        return nullptr;
    };

    // The button spans 90 to 210 across and 0 to 30 down.
    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "--window", id, "150", "15", "click", "1"}).exitCode, 0);
    ASSERT_TRUE(processEventsUntil([&] { return popover() != nullptr; })) << "the popover never opened";
    EXPECT_GE(popover()->geometry().top(), window.mapToGlobal(QPoint(0, 30)).y()) << "it opens below the button";
    // Esc is for the popover once it holds the keyboard; on a busy machine that is a moment later.
    ASSERT_TRUE(processEventsUntil([&] { return QApplication::activeWindow() == popover(); })) << "the popover never took the keyboard";
    ASSERT_EQ(server.runClient({"xdotool", "key", "Escape"}).exitCode, 0);
    EXPECT_TRUE(processEventsUntil([&] { return popover() == nullptr && dismissals == 1; })) << dismissals << " dismissals";

    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "--window", id, "150", "15", "click", "1"}).exitCode, 0);
    ASSERT_TRUE(processEventsUntil([&] { return popover() != nullptr; })) << "the popover did not open again";
    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "--window", id, "20", "180", "click", "1"}).exitCode, 0);
    EXPECT_TRUE(processEventsUntil([&] { return popover() == nullptr && dismissals == 2; })) << dismissals << " dismissals";
}

TEST_F(EndToEndTest, AClickInsideAPopoverReachesItsContent)
{
    int presses = 0;
    QtMainExecutor executor;
    ViewWidget window(
        presentingPopover(Text("Anchor").frame(FixedFrame{120, 30}),
                          Popover{.isPresented = true, .content = Button("Inside", [&] { ++presses; }).frame(FixedFrame{160, 60})})
            .frame(FixedFrame{.width = 300, .height = 200, .alignment = Alignment::top}),
        executor, testing::testMeasurer());
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* popover = nullptr;
    ASSERT_TRUE(processEventsUntil([&] {
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->objectName() == "popover" && shown->isVisible())
                popover = shown;
        return popover != nullptr;
    })) << "the popover never opened";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popover));
    const QPoint middle = popover->rect().center();
    const std::string id = number(static_cast<int>(popover->winId()));
    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "--window", id, number(middle.x()), number(middle.y()), "click", "1"}).exitCode, 0);
    EXPECT_TRUE(processEventsUntil([&] { return presses == 1; })) << "the button inside the popover ran " << presses << " times";
}

} // namespace
} // namespace tavlo::ui
