// The arrow under the tray icon: its frame worked out with y growing upward, and at most one on
// screen for two seconds of the continuous clock.
#include "TavloOnboardingUI/MenuBarArrowWindow.h"

#include "TavloSystem/ScreenRect.h"
#include "TavloWindowing/ScreenCoordinates.h"
#include "UITestSupport/QtTestApplication.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(MenuBarArrowWindow, TheArrowHangsCentredUnderTheIcon)
{
    EXPECT_EQ(MenuBarArrowWindow::frameBelow(ui::Rect{{1000, 870}, {24, 24}}), (ui::Rect{{990, 818}, {44, 52}}));
}

TEST(MenuBarArrowWindow, OneArrowShowsForTwoSecondsAndANewerOneOutlivesTheFirstsTimer)
{
    testing::ensureQtApplication();
    ManualExecutor main;
    VirtualClock clock;
    // A 1000 × 900 primary screen; the icon at the top right, in the window system's coordinates.
    const ScreenCoordinates coordinates{0, 900};
    const auto settle = [&] {
        main.runUntilIdle();
        QApplication::processEvents();
    };

    MenuBarArrowWindow::present(ScreenRect{950, 6, 24, 24}, coordinates, main, clock);
    settle();
    const QPointer<QWidget> first = MenuBarArrowWindow::current();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->geometry(), QRect(940, 30, 44, 52)) << "its top edge on the icon's bottom edge";
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

    clock.advance(Duration::seconds(1), main);
    MenuBarArrowWindow::present(ScreenRect{950, 6, 24, 24}, coordinates, main, clock);
    settle();
    const QPointer<QWidget> second = MenuBarArrowWindow::current();
    EXPECT_NE(second, first);
    EXPECT_TRUE(!first || !first->isVisible()) << "the first closes at once";

    clock.advance(Duration::seconds(1), main);
    settle();
    EXPECT_EQ(MenuBarArrowWindow::current(), second) << "the first one's timer leaves the second alone";
    EXPECT_TRUE(second->isVisible());

    clock.advance(Duration::seconds(1), main);
    settle();
    EXPECT_EQ(MenuBarArrowWindow::current(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

} // namespace
} // namespace tavlo
