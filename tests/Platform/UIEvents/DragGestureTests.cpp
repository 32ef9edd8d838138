// Drags through a shown view widget: changes from the press for a minimum distance of 0 and only
// past the distance otherwise, taps and the children's gestures working beside the drag, the end
// at a release outside the view, and the end when the view disappears mid-drag.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/DragDrop/DragGesture.h"
#include "Platform/UI/Drawing/Shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

struct Recorded {
    std::vector<std::string> events;

    DragGesture gesture(double minimumDistance)
    {
        const auto text = [](const char* what, const DragValue& value) {
            return std::string(what) + " " + std::to_string(static_cast<int>(value.location.x)) + ","
                + std::to_string(static_cast<int>(value.location.y));
        };
        return DragGesture{.minimumDistance = minimumDistance,
                           .changed = [this, text](const DragValue& value) { events.push_back(text("changed", value)); },
                           .ended = [this, text](const DragValue& value) { events.push_back(text("ended", value)); }};
    }
};

// Shows its content while `shown` holds.
struct Shown {
    Observable<bool>* shown;
    View content;

    View body(Context& context) const
    {
        context.observe(*shown);
        return shown->get() ? content : View();
    }
    bool operator==(const Shown&) const = default;
};

View dragBlock()
{
    return Rectangle().fill(Color{0.5, 0.5, 0.5, 1}).frame(FixedFrame{80, 40});
}

TEST(DragGestureTest, ChangesFromThePressOrPastTheDistanceAndEndsAtTheReleaseAnywhere)
{
    for (const double distance : {0.0, 2.0}) {
        SCOPED_TRACE(distance);
        Recorded recorded;
        int taps = 0;
        int childTaps = 0;
        const View child = dragBlock().onTap([&](int, EventModifiers) { ++childTaps; });
        WidgetHarness harness(
            child.onTap([&](int, EventModifiers) { ++taps; }).modifier(recorded.gesture(distance)).frame(FixedFrame{200, 100}), {200, 100});
        // The block is centred: its corner lies at (60, 30).
        harness.press({70, 40});
        harness.move({71, 40});
        harness.move({72, 40});
        harness.move({150, 90});
        harness.release({150, 90});
        const std::vector<std::string> expected = distance == 0
            ? std::vector<std::string>{"changed 10,10", "changed 11,10", "changed 12,10", "changed 90,60", "ended 90,60"}
            : std::vector<std::string>{"changed 12,10", "changed 90,60", "ended 90,60"};
        EXPECT_EQ(recorded.events, expected);
        EXPECT_EQ(childTaps, 0) << "released outside";
        harness.click({70, 40});
        EXPECT_EQ(childTaps, 1) << "the child's tap works beside the drag";
        EXPECT_EQ(taps, 0) << "the child takes the tap";
    }
}

TEST(DragGestureTest, TheDragEndsWhenTheViewDisappears)
{
    Recorded recorded;
    Observable<bool> shown{true};
    WidgetHarness harness(View(Shown{&shown, dragBlock().modifier(recorded.gesture(0))}).frame(FixedFrame{80, 40}), {80, 40});
    harness.press({10, 10});
    shown.set(false);
    harness.settle();
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"changed 10,10", "ended 10,10"}));
    harness.release({10, 10});
    EXPECT_EQ(recorded.events.size(), 2u) << "ended once";
}

} // namespace
} // namespace tavlo::ui
