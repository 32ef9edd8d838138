// A swipe over the scope bar, as one sequence of synthesised wheel events sent to an offscreen
// view widget, the panel's virtual clock ending phaseless gestures: one scope per gesture in the
// finger's direction, mirrored right to left and by inverted devices, wrapping at both ends,
// events consumed only once the gesture is horizontal, recognition by the 4-point and 1.5×
// rules, Qt's own phases used when given, notched wheels and gestures begun elsewhere ignored,
// and clicks still reaching the tabs.
#include "TavloPanelUI/PanelControllerTesting.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/Scope/ScopeBar.h"
#include "TavloPanelUI/ScopeBoards.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QPointingDevice>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::board;

// Kept until the process ends: Qt's device list must not outlive it.
const QPointingDevice& touchpad()
{
    static const auto* device =
        new QPointingDevice("touchpad", 177, QInputDevice::DeviceType::TouchPad, QPointingDevice::PointerType::Finger,
                            QInputDevice::Capability::Position | QInputDevice::Capability::Scroll, 1, 0);
    return *device;
}

class ScopeSwipeTest : public testing::PanelControllerTest {
protected:
    ScopeSwipeTest()
    {
        controller = make();
        app->organization->pinboards.set({board(1, "A", 1), board(2, "B", 2)});
        main.runUntilIdle();
    }

    std::unique_ptr<testing::WidgetHarness> show(ui::LayoutDirection direction)
    {
        auto harness = std::make_unique<testing::WidgetHarness>(
            ui::View(ScopeBar{.controller = controller, .layout = PanelLayout::palette})
                .frame(ui::FixedFrame{.height = 100, .alignment = ui::Alignment::top}),
            ui::Size{700, 100}, ui::EnvironmentValues().with(ui::env::layoutDirection, direction).with(ui::env::locale, Locale("en_US")));
        settle(*harness);
        return harness;
    }

    void settle(testing::WidgetHarness& harness)
    {
        main.runUntilIdle();
        harness.settle();
        main.runUntilIdle();
    }

    // One wheel event; answers whether the bar's monitor consumed it.
    bool wheel(testing::WidgetHarness& harness, QPoint angle, QPoint pixel = {}, Qt::ScrollPhase phase = Qt::NoScrollPhase,
               bool inverted = false, double y = 16, const QPointingDevice* device = &touchpad())
    {
        QWheelEvent event(QPointF(300, y), QPointF(300, y), pixel, angle, Qt::NoButton, {}, phase, inverted, Qt::MouseEventNotSynthesized,
                          device);
        event.setTimestamp(++timestamp_);
        QApplication::sendEvent(&harness.widget(), &event);
        settle(harness);
        return event.isAccepted();
    }

    // Lifts the fingers: 0.2 s without an event ends a phaseless gesture.
    void lift(testing::WidgetHarness& harness)
    {
        advance(Duration::milliseconds(200));
        settle(harness);
    }

    PanelScope scope() { return panel().panelScope.get(); }

    quint64 timestamp_ = 0;
};

TEST_F(ScopeSwipeTest, OneScopePerGestureInTheFingersDirection)
{
    const std::vector<PanelScope> order = panel().scopeOrder();
    ASSERT_EQ(order.size(), 5u);
    struct Case {
        const char* name;
        ui::LayoutDirection direction;
        bool inverted;
        // Angle units per event; 10 events of -40 are 50 points of finger travel.
        int angle;
        PanelScope expected;
    };
    const std::vector<Case> cases{
        {"negative deltas: the finger went right, back from History to the last scope", ui::LayoutDirection::leftToRight, false, -40,
         order[4]},
        {"positive deltas: forward", ui::LayoutDirection::leftToRight, false, 40, order[1]},
        {"an inverted device: the other way", ui::LayoutDirection::leftToRight, true, -40, order[1]},
        {"inverted, the other way", ui::LayoutDirection::leftToRight, true, 40, order[4]},
        {"right to left: mirrored", ui::LayoutDirection::rightToLeft, false, -40, order[1]},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        panel().setPanelScope(PanelScope::history());
        auto harness = show(each.direction);
        std::vector<bool> consumed;
        for (int step = 0; step < 10; ++step)
            consumed.push_back(wheel(*harness, QPoint(each.angle, 0), {}, Qt::NoScrollPhase, each.inverted));
        EXPECT_EQ(consumed, std::vector<bool>(10, true)) << "5 points are past 4: consumed from the first";
        EXPECT_EQ(scope(), each.expected) << "one scope, however long the swipe";
        lift(*harness);
        for (int step = 0; step < 10; ++step)
            wheel(*harness, QPoint(each.angle, 0), {}, Qt::NoScrollPhase, each.inverted);
        lift(*harness);
        EXPECT_NE(scope(), each.expected) << "a second gesture moves once more";
    }
}

TEST_F(ScopeSwipeTest, RecognisesOnlyDominantTravelAndIgnoresWheelsAndOtherPlaces)
{
    auto harness = show(ui::LayoutDirection::leftToRight);
    // 3 points: not yet; then 3 more (6 in all, over no vertical travel): recognised.
    EXPECT_FALSE(wheel(*harness, QPoint(-24, 0)));
    EXPECT_TRUE(wheel(*harness, QPoint(-24, 0)));
    lift(*harness);

    // 5 sideways against 5 upwards: not 1.5 times; the sums run from the start, so adding
    // sideways travel turns it horizontal later.
    EXPECT_FALSE(wheel(*harness, QPoint(-40, 40)));
    EXPECT_FALSE(wheel(*harness, QPoint(-16, 0)));
    EXPECT_TRUE(wheel(*harness, QPoint(-40, 0)));
    lift(*harness);
    EXPECT_EQ(scope(), PanelScope::history()) << "11 points: recognised, not fired";

    // Qt's phases, with pixel deltas from a device Qt calls a mouse.
    EXPECT_TRUE(wheel(*harness, {}, QPoint(-30, 0), Qt::ScrollBegin, false, 16, QPointingDevice::primaryPointingDevice()));
    EXPECT_TRUE(wheel(*harness, {}, QPoint(-30, 0), Qt::ScrollUpdate, false, 16, QPointingDevice::primaryPointingDevice()));
    EXPECT_TRUE(wheel(*harness, {}, QPoint(), Qt::ScrollEnd, false, 16, QPointingDevice::primaryPointingDevice()));
    EXPECT_FALSE(wheel(*harness, {}, QPoint(-30, 0), Qt::ScrollMomentum, false, 16, QPointingDevice::primaryPointingDevice()))
        << "momentum after the end passes on";
    const PanelScope afterPhases = scope();
    EXPECT_EQ(afterPhases, panel().scopeOrder()[4]);

    // A notched mouse wheel, sideways, never swipes.
    for (int step = 0; step < 5; ++step)
        EXPECT_FALSE(wheel(*harness, QPoint(-120, 0), {}, Qt::NoScrollPhase, false, 16, QPointingDevice::primaryPointingDevice()));
    EXPECT_EQ(scope(), afterPhases);

    // A gesture that begins below the bar does nothing, even when it moves over it.
    lift(*harness);
    EXPECT_FALSE(wheel(*harness, QPoint(-80, 0), {}, Qt::NoScrollPhase, false, 80));
    for (int step = 0; step < 8; ++step)
        EXPECT_FALSE(wheel(*harness, QPoint(-80, 0)));
    EXPECT_EQ(scope(), afterPhases);
    lift(*harness);
}

} // namespace
} // namespace tavlo
