// The pointer through a shown view widget: hit testing in front-to-back order with content shapes
// and views that take no hits, hover entering and leaving, taps with their click count and
// modifiers.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Layout/ZStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// Small trees of fixed-size shapes are shown in a WidgetHarness, and clicks and moves are sent at
// chosen points. Tap and hover handlers write into counters or logs of the test, which are
// compared with what is expected. The handlers hold those locals by reference, so the locals are
// declared before the harness and outlive it.
constexpr Color gray{0.5, 0.5, 0.5, 1};

// The fill makes a block take hits over its whole frame; the hover test uses a bare View() in a
// frame where nothing should be hit.
View block(double width, double height)
{
    return Rectangle().fill(gray).frame(FixedFrame{width, height});
}

TEST(PointerTest, AClickOnAnOverlayThatTakesNoHitsReachesTheContent)
{
    for (bool overlayTakesHits : {false, true}) {
        SCOPED_TRACE(overlayTakesHits ? "overlay takes hits" : "overlay takes none");
        int contentTaps = 0;
        int overlayTaps = 0;
        // Overlay and content have the same size, so the click at (40, 20) lies over both and
        // allowsHitTesting alone decides which one handler runs.
        View overlay = block(80, 40).onTap([&](int, EventModifiers) { ++overlayTaps; }).allowsHitTesting(overlayTakesHits);
        View view = block(80, 40).onTap([&](int, EventModifiers) { ++contentTaps; }).overlay(overlay);
        WidgetHarness harness(view, {80, 40});
        harness.click({40, 20});
        EXPECT_EQ(contentTaps, overlayTakesHits ? 0 : 1);
        EXPECT_EQ(overlayTaps, overlayTakesHits ? 1 : 0);
    }
}

TEST(PointerTest, AContentShapeTakesClicksBeyondTheFrameUpToItsEdge)
{
    // A 20-point circle in a 24-point square whose hit circle is 28 points wide, centred at (50, 50).
    int taps = 0;
    // The hit circle is taken from the 24-point square: radius 12, which the inset of -2 widens to
    // 14. The 100-point frame around the button puts its centre at (50, 50).
    View button = Circle()
                      .fill(gray)
                      .frame(FixedFrame{20, 20})
                      .frame(FixedFrame{24, 24})
                      .contentShape(Circle().inset(-2))
                      .onTap([&](int, EventModifiers) { ++taps; });
    WidgetHarness harness(button.frame(FixedFrame{100, 100}), {100, 100});
    harness.click({63.5, 50});
    EXPECT_EQ(taps, 1) << "13.5 points from the centre lies outside the frame but inside the hit circle";
    harness.click({64.5, 50});
    EXPECT_EQ(taps, 1) << "14.5 points from the centre lies outside the hit circle";
    harness.click({50, 36.5});
    EXPECT_EQ(taps, 2);
}

TEST(PointerTest, TheFrontViewTakesTheClickAndViewsWithNothingDrawnTakeNone)
{
    std::vector<std::string> taps;
    // The name is copied into the handler because the parameter is gone when a click arrives.
    auto tapped = [&](std::string name) { return [&taps, name](int, EventModifiers) { taps.push_back(name); }; };
    // A stack's empty room between its children is nobody's.
    View view = ZStack(
        {block(100, 40).onTap(tapped("back")),
         HStack({.spacing = 20}, {block(20, 40).onTap(tapped("left")), block(20, 40).onTap(tapped("right"))}).onTap(tapped("stack"))});
    WidgetHarness harness(view, {100, 40});
    // The row is 20 + 20 + 20 = 60 points wide and centred in 100: left spans 20 to 40, the gap 40
    // to 60, right 60 to 80. Clicks at 45 and 50 hit the gap and 5 lies beside the row, so all
    // three reach the back block. The stack's own handler stays silent throughout.
    harness.click({35, 20});
    harness.click({45, 20});
    harness.click({50, 20});
    harness.click({5, 20});
    EXPECT_EQ(taps, (std::vector<std::string>{"left", "back", "back", "back"}));
}

TEST(PointerTest, ATapCarriesItsClickCountAndTheModifiersInTheDesignsTerms)
{
    std::vector<std::pair<int, EventModifiers>> taps;
    WidgetHarness harness(block(40, 40).onTap([&](int count, EventModifiers modifiers) { taps.emplace_back(count, modifiers); }), {40, 40});
    // A double click arrives as two taps, counted 1 and 2; the clicks after it count from 1 again.
    harness.doubleClick({20, 20});
    harness.click({20, 20}, Qt::ControlModifier | Qt::ShiftModifier);
    harness.click({20, 20}, Qt::MetaModifier | Qt::AltModifier);
    std::vector<std::pair<int, EventModifiers>> expected{
        {1, {}}, {2, {}}, {1, EventModifiers::ctrl | EventModifiers::shift}, {1, EventModifiers::super | EventModifiers::alt}};
    EXPECT_EQ(taps, expected);
}

TEST(PointerTest, HoverEntersAndLeavesOuterAndInnerViewsInOrder)
{
    // A chip 80 points wide whose last 20 points are its remove button, a gap of 40 points that
    // does not hover, a disabled view of 40 points, and 40 points of nothing.
    std::vector<std::string> log;
    auto hovered = [&](std::string name) { return [&log, name](bool inside) { log.push_back(name + (inside ? "+" : "-")); }; };
    View chip = HStack({.spacing = 0}, {block(60, 40), block(20, 40).onHover(hovered("remove"))}).onHover(hovered("chip"));
    View view = HStack({.spacing = 0},
                       {chip, block(40, 40), block(40, 40).onHover(hovered("disabled")).disabled(), View().frame(FixedFrame{40, 40})});
    // The middles of the parts: chip body 0 to 60, button 60 to 80, gap 80 to 120, disabled view
    // 120 to 160, nothing 160 to 200.
    const Point body{30, 20}, remove{70, 20}, gap{100, 20}, disabled{140, 20}, nothing{180, 20};

    struct Case {
        const char* name;
        std::vector<Point> moves;
        bool leaveAtEnd;
        std::vector<std::string> expected;
    };
    // An outer view enters before the inner one and leaves after it; moving from the button to the
    // chip's body ends only the inner hover.
    const std::vector<Case> cases{
        {"onto the chip", {body}, false, {"chip+"}},
        {"onto the remove button keeps the chip hovered", {body, remove}, false, {"chip+", "remove+"}},
        {"straight onto the remove button enters the chip first", {remove}, false, {"chip+", "remove+"}},
        {"off the remove button leaves it before the chip", {remove, gap}, false, {"chip+", "remove+", "remove-", "chip-"}},
        {"back from the remove button to the chip's body", {remove, body}, false, {"chip+", "remove+", "remove-"}},
        {"moving within the chip says nothing new", {body, {10, 10}, {50, 30}}, false, {"chip+"}},
        {"leaving the window leaves everything", {remove}, true, {"chip+", "remove+", "remove-", "chip-"}},
        {"a disabled view still hears the pointer", {gap, disabled, nothing}, false, {"disabled+", "disabled-"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WidgetHarness harness(view, {200, 40});
        // The cases share one log, so it is emptied once the new widget stands and before its
        // first move.
        log.clear();
        for (Point point : testCase.moves)
            harness.move(point);
        if (testCase.leaveAtEnd)
            harness.leave();
        EXPECT_EQ(log, testCase.expected);
    }
}

TEST(PointerTest, AViewCoveredByAnotherDoesNotHover)
{
    std::vector<std::string> log;
    View back = block(40, 40).onHover([&](bool inside) { log.push_back(inside ? "back+" : "back-"); });
    // The front block has no handler of its own, yet it still hides the one behind it from the
    // pointer.
    WidgetHarness covered(ZStack({back, block(40, 40)}), {40, 40});
    covered.move({20, 20});
    EXPECT_TRUE(log.empty());
    WidgetHarness underBorder(ZStack({back, block(40, 40).allowsHitTesting(false)}), {40, 40});
    underBorder.move({20, 20});
    EXPECT_EQ(log, std::vector<std::string>{"back+"});
}

} // namespace
} // namespace tavlo::ui
