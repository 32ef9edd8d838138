// Arrivals: the arrive motion only while the panel is held open behind another window (its reduced
// curve under reduce motion), and a shelf card entering from the leading side.
#include "TavloPanelUI/Shelf/DockMotion.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(DockMotionTest, ArrivalsMoveOnlyWhileThePanelIsHeldOpenBehindAnotherWindow)
{
    EXPECT_TRUE(DockMotion::arrivalAnimation(false, false).isNone()) << "the panel is key: no animation";
    const ui::Animation arrive = DockMotion::arrivalAnimation(true, false);
    EXPECT_EQ(arrive.kind, ui::Animation::Kind::spring);
    EXPECT_DOUBLE_EQ(arrive.response, 0.2);
    const ui::Animation reduced = DockMotion::arrivalAnimation(true, true);
    EXPECT_EQ(reduced.kind, ui::Animation::Kind::timingCurve);
    EXPECT_DOUBLE_EQ(reduced.duration, 0.08);
}

TEST(DockMotionTest, ACardEntersFromTheLeadingSideAndOnlyFadesUnderReduceMotion)
{
    using Direction = ui::LayoutDirection;
    struct Case {
        bool reduceMotion;
        Direction direction;
        DockMotion::Transition expected;
    };
    const Case cases[] = {
        {false, Direction::leftToRight, {{-24, 0}, {0, 0}}},
        {false, Direction::rightToLeft, {{24, 0}, {0, 0}}},
        {true, Direction::leftToRight, {{0, 0}, {0, 0}}},
        {true, Direction::rightToLeft, {{0, 0}, {0, 0}}},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(DockMotion::arrivalTransition(testCase.reduceMotion, testCase.direction), testCase.expected);
}

} // namespace
} // namespace tavlo
