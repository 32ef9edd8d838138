// The scope tab's motions on a virtual clock driving both the frame clock and the shake's sleeps:
// the refusal shake's offsets step by step (none on first showing or under reduce motion), the
// spring-loading sweep half way round after 0.3 s and gone when spring loading ends.
#include "TavloPanelUI/Scope/ScopeTab.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Drawing/ShapeOutline.h"
#include "Platform/UI/ViewTree.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloPanelUI/ScopeBoards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tavlo {
namespace {

class ScopeTabMotionTest : public ::testing::Test {
protected:
    // Shows the tab with `appearance`, keeping the tab's own state between calls.
    void show(ScopeTab::Appearance appearance, bool reduceMotion = false)
    {
        const ui::View tab = ui::View(ScopeTab{.item = ScopeItem::of(testing::board(1, "Ideas", 1)),
                                               .title = "Ideas",
                                               .appearance = std::move(appearance),
                                               .action = [] {},
                                               .sleep = timing.sleep})
                                 .environment(ui::env::reduceMotion, reduceMotion);
        if (!tree) {
            tree.emplace(tab, main, measurer);
            tree->setFrameClock(&frames);
            // As a window does: a change the tree makes on its own is laid out at once, which queues
            // what the views run after layout (appearing, changes, tasks).
            tree->setChangeHandler([this] { tree->layout(size); });
        } else {
            tree->setRoot(tab);
        }
        settle();
    }

    void settle()
    {
        tree->layout(size);
        main.runUntilIdle();
        tree->layout(size);
    }

    void advance(double seconds)
    {
        clock.advance(Duration::secondsDouble(seconds), main);
        settle();
    }

    // How far the title stands from where it rests.
    double titleX() const { return tree->dump().find("scope.tab.title").frame.minX(); }

    const ui::Proposal size = ui::Proposal::exactly({200, 28});
    ManualExecutor main;
    VirtualClock clock;
    ui::ContinuousFrameClock frames{clock, main};
    PanelTiming timing = PanelTiming::standard(clock);
    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
};

TEST_F(ScopeTabMotionTest, RefusingShakesThroughItsOffsetsAtStepsOfASixthOfTheShakeMotion)
{
    struct Case {
        const char* name;
        bool refusingFirst;
        bool reduceMotion;
        std::vector<double> offsets;
    };
    const std::vector<double> still(6, 0);
    const Case cases[] = {
        {"a refusal", false, false, {-4, 4, -3, 3, -1.5, 0}},
        {"refusing from the first showing", true, false, still},
        {"under reduce motion", false, true, still},
    };
    const double step = TavloMotion::shake().duration() / 6;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        tree.reset();
        show({.isRefusing = test.refusingFirst}, test.reduceMotion);
        const double rest = titleX();
        show({.isRefusing = true}, test.reduceMotion);
        std::vector<double> offsets;
        for (int index = 0; index < 6; ++index) {
            advance(step);
            offsets.push_back(std::round((titleX() - rest) * 100) / 100);
        }
        // Sampled at frame ticks, each a frame short of its step's end.
        ASSERT_EQ(offsets.size(), test.offsets.size());
        for (std::size_t index = 0; index < offsets.size(); ++index)
            EXPECT_NEAR(offsets[index], test.offsets[index], 1) << "step " << index;
        advance(1);
        EXPECT_EQ(titleX(), rest);
    }
}

TEST_F(ScopeTabMotionTest, TheSpringLoadingSweepIsHalfWayRoundAfterThreeTenthsOfASecond)
{
    const auto sweepEnd = [this]() -> std::optional<ui::Point> {
        const ui::DisplayList list = tree->displayList();
        for (const ui::StrokeItem* stroke : list.all<ui::StrokeItem>()) {
            // The accent line; the pinboard's mark strokes a thinner ring.
            if (!stroke->path.isEmpty() && stroke->style.lineWidth == ScopeTab::sweepLineWidth)
                return stroke->path.points().back();
        }
        return std::nullopt;
    };
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        tree.reset();
        show({}, reduceMotion);
        show({.isSpringLoading = true}, reduceMotion);
        advance(0.3);
        if (reduceMotion) {
            EXPECT_FALSE(sweepEnd()) << "no line";
            continue;
        }
        const ui::Rect frame = tree->dump().find("scope.tab.sweep").frame;
        const ui::Point half = ui::ShapeOutline{.kind = ui::ShapeOutline::Kind::capsule, .trimTo = 0.5}.path(frame).points().back();
        // Within a frame's travel of the line (a sixtieth of a second is about 5 points of it).
        constexpr double frameTravel = 5;
        ASSERT_TRUE(sweepEnd());
        EXPECT_NEAR(sweepEnd()->x, half.x, frameTravel);
        EXPECT_NEAR(sweepEnd()->y, half.y, frameTravel);

        show({}, reduceMotion);
        advance(0.1);
        EXPECT_FALSE(sweepEnd()) << "gone with spring loading";
        show({.isSpringLoading = true}, reduceMotion);
        advance(0.15);
        const ui::Point quarter = ui::ShapeOutline{.kind = ui::ShapeOutline::Kind::capsule, .trimTo = 0.25}.path(frame).points().back();
        ASSERT_TRUE(sweepEnd());
        EXPECT_NEAR(sweepEnd()->x, quarter.x, frameTravel) << "the next episode starts from nothing";
    }
}

} // namespace
} // namespace tavlo
