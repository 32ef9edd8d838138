// The arrow under the tray icon: its frame worked out with y growing upward, and at most one on
// screen for two seconds of the continuous clock.
#include "TavloOnboardingUI/MenuBarArrowWindow.h"

#include "TavloSystem/ScreenRect.h"
#include "TavloWindowing/ScreenCoordinates.h"
#include "UITestSupport/QtTestApplication.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(MenuBarArrowWindow, TheArrowHangsCentredUnderTheIcon)
{
    EXPECT_EQ(MenuBarArrowWindow::frameBelow(ui::Rect{{1000, 870}, {24, 24}}), (ui::Rect{{990, 818}, {44, 52}}));
}

// A tray may sit along any edge of a 1000 × 900 screen: the arrow stays whole on it, above an icon
// along the bottom (pointing down) and moved in from a side it would leave.
TEST(MenuBarArrowWindow, TheArrowStaysWholeOnTheIconsScreen)
{
    using Placement = MenuBarArrowWindow::Placement;
    const ui::Rect screen{{0, 0}, {1000, 900}};
    struct Case {
        const char* name;
        ui::Rect item; // window-system coordinates, y down
        Placement placed;
    };
    const Case cases[] = {
        {"top, in the middle", {{500, 6}, {24, 24}}, {{{490, 30}, {44, 52}}, true}},
        {"top right corner", {{976, 0}, {24, 24}}, {{{956, 24}, {44, 52}}, true}},
        {"bottom right corner", {{976, 876}, {24, 24}}, {{{956, 824}, {44, 52}}, false}},
        {"bottom left corner", {{0, 876}, {24, 24}}, {{{0, 824}, {44, 52}}, false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ui::Rect below{{test.item.minX() + test.item.width() / 2 - 22, test.item.maxY()}, {44, 52}};
        EXPECT_EQ(MenuBarArrowWindow::keptOnScreen(below, test.item, screen), test.placed);
    }
}

TEST(MenuBarArrowWindow, OneArrowShowsForTwoSecondsAndANewerOneOutlivesTheFirstsTimer)
{
    testing::ensureQtApplication();
    ManualExecutor main;
    VirtualClock clock;
    // The icon near the top right of the primary screen, in the window system's coordinates.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const ScreenCoordinates coordinates{double(screen.left()), double(screen.bottom() + 1)};
    const ScreenRect icon{double(screen.right() + 1 - 50), 6, 24, 24};
    const auto settle = [&] {
        main.runUntilIdle();
        QApplication::processEvents();
    };

    MenuBarArrowWindow::present(icon, coordinates, main, clock);
    settle();
    const QPointer<QWidget> first = MenuBarArrowWindow::current();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->geometry(), QRect(screen.right() + 1 - 60, 30, 44, 52)) << "its top edge on the icon's bottom edge";
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

    clock.advance(Duration::seconds(1), main);
    MenuBarArrowWindow::present(icon, coordinates, main, clock);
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
