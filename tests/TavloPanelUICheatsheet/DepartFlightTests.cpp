// The flight of a pasted clip's picture in its own window, on a virtual clock: the window's frame
// around the curve, where the picture is along the flight, and one window however quickly pastes
// follow one another.
#include "TavloPanelUI/DepartAnimator.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Checks DepartAnimator in two ways: its static geometry (window frame and appearance for a path
// and a progress) against worked numbers, and then a running flight against that same geometry. In
// the running tests animate() opens the window at once, and only advance() moves time, so each
// check falls at an exact moment of the flight. A path is made of the source's rectangle, the end
// point and a third point that bends the curve.
ui::Image picture()
{
    // Twenty pixels of four bytes make the 80-byte row and ten rows the 800 bytes, all 255: opaque
    // white.
    auto bitmap = std::make_shared<RGBABitmap>(RGBABitmap{20, 10, 80, std::vector<std::uint8_t>(800, 255)});
    return ui::Image::fromBitmap(std::move(bitmap));
}

int flightWindowsShown()
{
    // Counts through Qt, not the animator, so a window the animator had let go of but left on
    // screen would still be found.
    int shown = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        shown += window->objectName() == QLatin1String("flight") && window->isVisible() ? 1 : 0;
    return shown;
}

class DepartFlightTest : public ::testing::Test {
protected:
    DepartFlightTest() { testing::ensureQtApplication(); }

    // The clock is handed the executor along with the time, so what falls due on the way runs
    // there before the checks that follow.
    void advance(double seconds) { clock.advance(Duration::secondsDouble(seconds), main); }

    ManualExecutor main;
    VirtualClock clock;
    // Built from the clock and the executor, so it is declared after them and destroyed before
    // them.
    DepartAnimator animator{std::make_shared<ui::ContinuousFrameClock>(clock, main)};
    const DepartPath path{{{100.5, 100}, {200, 50}}, {600.25, 400}, {350, 480.7}};
};

TEST(DepartFlightGeometryTest, TheWindowSurroundsTheCurveGrownByHalfTheSourceAndRoundedOut)
{
    const DepartPath path{{{100.5, 100}, {200, 50}}, {600.25, 400}, {350, 480.7}};
    // x: 100.5 ... 600.25 grown by 2 + 100; y: 100 ... 480.7 grown by 2 + 25.
    EXPECT_EQ(DepartAnimator::windowFrame(path), (ui::Rect{{-2, 73}, {705, 435}}));
}

TEST(DepartFlightGeometryTest, ThePictureShrinksAlongTheCurveAndFadesOnlyAfterSixtyPercent)
{
    const DepartPath path{{{0, 0}, {100, 40}}, {500, 20}, {250, 200}};
    struct Case {
        double progress;
        ui::FlightWindow::Appearance expected;
    };
    // The scale falls evenly from 1 to 0.45. The opacity stays at 1 up to 0.6 and then falls to 0
    // over the remaining 0.4, so 0.8 is halfway at 0.5. Progress beyond 1 is held at the end.
    const Case cases[] = {
        {0, {{50, 20}, 1, 1}},
        {0.6, {path.point(0.6), 1 - 0.55 * 0.6, 1}},
        {0.8, {path.point(0.8), 1 - 0.55 * 0.8, 0.5}},
        {1, {{500, 20}, 0.45, 0}},
        {1.5, {{500, 20}, 0.45, 0}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.progress);
        const ui::FlightWindow::Appearance shown = DepartAnimator::appearance(path, testCase.progress);
        EXPECT_DOUBLE_EQ(shown.centre.x, testCase.expected.centre.x);
        EXPECT_DOUBLE_EQ(shown.centre.y, testCase.expected.centre.y);
        EXPECT_DOUBLE_EQ(shown.scale, testCase.expected.scale);
        EXPECT_NEAR(shown.opacity, testCase.expected.opacity, 1e-12);
    }
}

TEST_F(DepartFlightTest, TheFlightFollowsTheDepartCurveAndItsWindowGoesAfterPointEighteenSeconds)
{
    animator.animate(picture(), path, true);
    ASSERT_NE(animator.window(), nullptr);
    EXPECT_EQ(animator.window()->frame(), DepartAnimator::windowFrame(path));
    const QWidget& widget = animator.window()->widget();
    EXPECT_TRUE(widget.isVisible());
    EXPECT_TRUE(widget.windowFlags().testFlag(Qt::WindowTransparentForInput)) << "clicks pass through";
    EXPECT_TRUE(widget.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(widget.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(animator.window()->appearance(), DepartAnimator::appearance(path, 0));

    advance(0.112);
    const double progress = TavloMotion::depart().animation().progress(0.112);
    EXPECT_GT(progress, 0.3);
    EXPECT_LT(progress, 0.7) << "the curve starts slowly";
    EXPECT_EQ(animator.window()->appearance(), DepartAnimator::appearance(path, progress));

    // 0.112 + 0.08 = 0.192 seconds, just past the flight's 0.18.
    advance(0.08);
    EXPECT_EQ(animator.window(), nullptr);
    EXPECT_EQ(flightWindowsShown(), 0);
}

TEST_F(DepartFlightTest, APasteDuringAFlightLeavesOneWindowThatTheFirstFlightsEndDoesNotRemove)
{
    animator.animate(picture(), path, false);
    advance(0.1);
    const DepartPath second{{{300, 300}, {100, 30}}, {40, 40}, {200, 200}};
    animator.animate(picture(), second, false);
    EXPECT_EQ(flightWindowsShown(), 1);
    EXPECT_EQ(animator.window()->frame(), DepartAnimator::windowFrame(second));

    // Now at 0.2 seconds: the first flight would have ended at 0.18, while the second, begun at
    // 0.1, lasts until 0.28. An end that removed whichever window is current would fail here.
    advance(0.1); // past the first flight's end
    ASSERT_NE(animator.window(), nullptr);
    EXPECT_EQ(flightWindowsShown(), 1);
    EXPECT_EQ(animator.window()->frame(), DepartAnimator::windowFrame(second));

    // At 0.3 seconds the second flight is over too.
    advance(0.1);
    EXPECT_EQ(animator.window(), nullptr);
    EXPECT_EQ(flightWindowsShown(), 0);
}

} // namespace
} // namespace tavlo
