// The application-wide close shortcut the launch installs: Ctrl+W closes the active window, and
// other keys or modifiers leave it alone.
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Tavlo/ShellController.h"
#include "UITestSupport/QtTestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace tavlo {
namespace {

// A fresh window is made for each row, so a close in one row cannot affect the next, and the
// window's visibility after the key press is the sole sign that the shortcut acted.
TEST(ShellLaunchShortcuts, CtrlWClosesTheActiveWindowOnly)
{
    // Qt needs an application object before the first widget is made.
    testing::ensureQtApplication();
    ManualExecutor main;
    VirtualClock clock;
    auto shell = std::make_shared<ShellController>(ShellLaunchOptions{}, ShellController::Runtime{main, clock, main});
    shell->installMainMenu();

    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    };
    const Case cases[] = {
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, true},
        {"W alone", Qt::Key_W, Qt::NoModifier, false},
        {"Ctrl+Shift+W", Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QWidget window;
        window.show();
        QApplication::setActiveWindow(&window);
        // If the window never became active, the three rows that expect no close would pass
        // without testing anything.
        ASSERT_EQ(QApplication::activeWindow(), &window);
        QKeyEvent press(QEvent::KeyPress, testCase.key, testCase.modifiers);
        // sendEvent delivers the press before it returns, so the visibility can be read at once.
        // The window handle exists because show() has already created the native window.
        QCoreApplication::sendEvent(window.windowHandle(), &press);
        EXPECT_EQ(window.isVisible(), !testCase.closes);
    }
}

} // namespace
} // namespace tavlo
