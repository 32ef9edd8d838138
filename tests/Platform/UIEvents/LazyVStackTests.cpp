// The lazy stack in a tracking scroll view under real wheel events: only the rows near the visible
// part are built, rows are measured once built, the pinned header stays on top while the rows
// scroll vertically and moves with them sideways, and outside a scroll view every row is built.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Layout/LazyVStack.h"
#include "Platform/UI/LayoutTesting.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <QApplication>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

std::vector<View> numberedRows(int count, double height, double width = 100)
{
    std::vector<View> rows;
    for (int row = 0; row < count; ++row)
        rows.push_back(Text("row " + std::to_string(row)).frame(FixedFrame{width, height}).testTag("row " + std::to_string(row)));
    return rows;
}

std::vector<std::string> builtRows(const LayoutDump::Node& node)
{
    std::vector<std::string> rows;
    if (node.testTag.starts_with("row "))
        rows.push_back(node.testTag);
    for (const auto& child : node.children) {
        auto inner = builtRows(child);
        rows.insert(rows.end(), inner.begin(), inner.end());
    }
    return rows;
}

TEST(LazyVStackTest, BuildsOnlyTheRowsNearTheVisiblePartAndMeasuresThem)
{
    WidgetHarness harness(
        TrackingScrollView(ScrollAxes::vertical, LazyVStack({.estimatedRowHeight = 20, .overscan = 60}, numberedRows(1000, 30)))
            .frame(FixedFrame{200, 100}),
        {200, 100});
    harness.settle();
    auto built = builtRows(harness.dump().root());
    ASSERT_FALSE(built.empty());
    EXPECT_LT(built.size(), 20U);
    EXPECT_EQ(built.front(), "row 0");

    // Far down, the rows there are built and those at the top are gone; measured rows keep their
    // 30 points, so the row under the top edge is where 30-point rows put it.
    harness.wheel({100, 50}, 50); // 2,400 points
    harness.settle();
    built = builtRows(harness.dump().root());
    EXPECT_LT(built.size(), 20U);

    EXPECT_EQ(std::find(built.begin(), built.end(), "row 0"), built.end());
    const LayoutDump dump = harness.dump();
    bool visibleRow = false;
    for (const std::string& row : built) {
        const Rect frame = dump.find(row).frame;
        visibleRow = visibleRow || (frame.minY() < 100 && frame.maxY() > 0);
        EXPECT_EQ(frame.height(), 30);
    }
    EXPECT_TRUE(visibleRow);
}

TEST(LazyVStackTest, ThePinnedHeaderStaysOnTopAndMovesSidewaysWithTheRows)
{
    const View header = Rectangle().fill(Color{0, 0.5, 0, 1}).frame(FixedFrame{400, 24}).testTag("header");
    WidgetHarness harness(TrackingScrollView(ScrollAxes::both, LazyVStack({.estimatedRowHeight = 30}, numberedRows(200, 30, 400), header))
                              .frame(FixedFrame{200, 100}),
                          {200, 100});
    harness.settle();
    harness.wheel({100, 50}, 10);
    harness.settle();
    // The last header drawn is the pinned one.
    const auto pinnedFrame = [&] {
        std::vector<Rect> frames;
        std::function<void(const LayoutDump::Node&)> collect = [&](const LayoutDump::Node& node) {
            if (node.testTag == "header")
                frames.push_back(node.frame);
            for (const auto& child : node.children)
                collect(child);
        };
        collect(harness.dump().root());
        return frames.back();
    };
    EXPECT_EQ(pinnedFrame().minY(), 0);
    EXPECT_EQ(pinnedFrame().minX(), 0);

    QWheelEvent sideways(QPointF(100, 50), harness.widget().mapToGlobal(QPointF(100, 50)), QPoint(), QPoint(0, -120 * 2), Qt::NoButton,
                         Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&harness.widget(), &sideways);
    harness.settle();
    EXPECT_EQ(pinnedFrame().minY(), 0);
    EXPECT_LT(pinnedFrame().minX(), 0);

    // Back to the top, the header leads the rows again.
    harness.wheel({100, 50}, -20);
    harness.settle();
    EXPECT_EQ(pinnedFrame().minY(), 0);
    EXPECT_EQ(harness.dump().find("row 0").frame.minY(), 24);
}

TEST(LazyVStackTest, OutsideAScrollViewBuildsEveryRow)
{
    const LayoutDump dump = layOut(LazyVStack({}, numberedRows(50, 10)), {200, 1000});
    EXPECT_EQ(builtRows(dump.root()).size(), 50U);
    EXPECT_EQ(dump.find("row 49").frame.minY(), 490);
}

} // namespace
} // namespace tavlo::ui
