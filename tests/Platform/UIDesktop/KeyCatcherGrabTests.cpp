// The key catcher's X keyboard grab on a private X server: a second client of the test cannot take
// the keyboard while the catcher records and can after each way out of recording; a combination
// that second client grabbed, typed by xdotool, reaches the catcher instead of the client; and an
// application shortcut (Ctrl+Q) is recorded, not performed.
#include "Platform/UI/Input/KeyCatcher.h"
#include "Platform/UI/Windows/QtMainExecutor.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "UITestSupport/DesktopServer.h"
#include "UITestSupport/EventLoopWait.h"
#include "UITestSupport/OtherXClient.h"
#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"

#include <QApplication>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::OtherXClient;

// Each test drives a ViewWidget whose tree is a Text, joined by a KeyCatcher while isRecording is
// set. startRecording() rebuilds the tree with the catcher and waits for Qt to report a keyboard
// grabber. The catcher's callbacks note what they got and call stopRecording(), which clears the
// flag and has the tree rebuilt without the catcher. Keys come from xdotool and the rival grabs
// from an OtherXClient on the same display, so what is observed is the server's behaviour and not
// just Qt's bookkeeping. Results arrive through the event loop, so the tests poll for them.
class KeyCatcherGrabTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::desktopServer(); }

    void SetUp() override
    {
        // On another platform plugin there would be no X grab to observe. A fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        window = std::make_unique<ViewWidget>(View(), executor, testing::testMeasurer());
        show();
        window->resize(200, 60);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
    }

    // Builds the tree from isRecording alone, so callers set the flag first and then call this.
    // The same call therefore both adds the catcher and takes it away.
    void show()
    {
        std::vector<View> children{Text("Shortcut")};
        if (isRecording)
            children.push_back(KeyCatcher({.onKey =
                                               [this](std::optional<RecordedKey> key) {
                                                   keys.push_back(key);
                                                   stopRecording();
                                               },
                                           .onCancel =
                                               [this] {
                                                   ++cancels;
                                                   stopRecording();
                                               }}));
        window->tree().setRoot(HStack({}, std::move(children)));
        window->layoutIfNeeded();
        window->update();
    }
    void stopRecording()
    {
        isRecording = false;
        // This runs inside the catcher's own callback, and show() replaces the tree that holds
        // that catcher, so the rebuild is handed to the executor. The flag is cleared first, so
        // the rebuild leaves the catcher out.
        executor.execute([this] { show(); });
    }
    void startRecording()
    {
        isRecording = true;
        show();
        ASSERT_TRUE(testing::processEventsUntil([&] { return QWidget::keyboardGrabber() != nullptr; })) << "recording took no grab";
    }
    // xdotool sends the keys through the X server, where grabs decide who receives them; events
    // made with QTest would bypass that. Exit code 0 says only that the tool ran, so callers still
    // wait for the effect.
    bool key(const std::string& keys) { return server().runClient({"xdotool", "key", keys}).exitCode == 0; }
    static testing::XvfbServer& server() { return testing::desktopServer(); }

    // Declared before the window, which is constructed with it, and so destroyed after it.
    QtMainExecutor executor;
    std::unique_ptr<ViewWidget> window;
    bool isRecording = false;
    std::vector<std::optional<RecordedKey>> keys;
    int cancels = 0;
};

TEST_F(KeyCatcherGrabTest, TheGrabIsHeldWhileRecordingAndLetGoOnEveryWayOut)
{
    OtherXClient other(server().displayName());
    struct WayOut {
        const char* what;
        std::function<void()> take;
    };
    const std::vector<WayOut> ways{
        {"a combination taken", [&] { ASSERT_TRUE(key("ctrl+alt+k")); }},
        {"a bare letter, which the field refuses", [&] { ASSERT_TRUE(key("a")); }},
        {"Esc", [&] { ASSERT_TRUE(key("Escape")); }},
        {"the catcher removed",
         [&] {
             // This way out involves no callback: the flag is cleared by hand and the rebuild
             // drops the catcher while it holds the grab.
             isRecording = false;
             show();
         }},
        {"the window hidden", [&] { window->hide(); }},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.what);
        // Lets a way that hides the window stand anywhere in the list, since the next round shows
        // it again.
        if (!window->isVisible()) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
        startRecording();
        // keyboardGrabber() is Qt's own record, while this asks the server over a second
        // connection, so the answer is polled for.
        EXPECT_TRUE(testing::processEventsUntil([&] { return !other.canGrabKeyboard(); }))
            << "the server let another client take the keyboard while recording";
        way.take();
        EXPECT_TRUE(testing::processEventsUntil([&] { return QWidget::keyboardGrabber() == nullptr && !isRecording; }));
        // The flag falls before the rebuild passed to the executor has necessarily run, so pending
        // events are handled before the single check below.
        QApplication::processEvents();
        EXPECT_TRUE(other.canGrabKeyboard()) << "the grab outlived recording";
    }
    // The combination and the refused bare letter each report through onKey, the latter as an
    // empty optional; the other three ways add nothing here.
    EXPECT_EQ(keys.size(), 2U);
}

TEST_F(KeyCatcherGrabTest, ACombinationAnotherClientGrabbedAndAnApplicationShortcutAreRecorded)
{
    OtherXClient other(server().displayName());
    // Ctrl+Alt+P: P is evdev 25, X keycode 33; Control and Mod1.
    other.grabKey(33, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
    int quits = 0;
    QShortcut quit(QKeySequence(Qt::CTRL | Qt::Key_Q), window.get(), [&] { ++quits; });
    // With this context the shortcut fires whichever window of the application is active, so the
    // catcher has to win over it.
    quit.setContext(Qt::ApplicationShortcut);

    startRecording();
    ASSERT_TRUE(key("ctrl+alt+p"));
    ASSERT_TRUE(testing::processEventsUntil([&] { return !keys.empty(); }));
    // Neither P's evdev code 25 nor its X keycode 33 is what gets recorded. Compared with the
    // Ctrl+Q result below, 256 is Ctrl's share of the modifiers and 2048 is Alt's.
    EXPECT_EQ(keys.front(), (RecordedKey{35, 256 | 2048}));
    // In X a passive key grab is not activated while another client actively holds the keyboard.
    EXPECT_FALSE(other.sawKeyPress()) << "the other client's grab fired";

    startRecording();
    ASSERT_TRUE(key("ctrl+q"));
    ASSERT_TRUE(testing::processEventsUntil([&] { return keys.size() == 2; }));
    EXPECT_EQ(keys.back(), (RecordedKey{12, 256}));
    EXPECT_EQ(quits, 0) << "Ctrl+Q was performed while recording";

    testing::processEventsUntil([&] { return !isRecording; });
    // The same keys as at first, now with no active grab, so the other client's passive grab
    // applies again.
    ASSERT_TRUE(key("ctrl+alt+p"));
    EXPECT_TRUE(testing::processEventsUntil([&] { return other.sawKeyPress(); })) << "the other client's grab never came back";
}

} // namespace
} // namespace tavlo::ui
