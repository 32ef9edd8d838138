// The vertical scroll view under the wheel: as tall as its content up to its maximum, scrolled
// within the content's ends, clicks reaching the rows where they are drawn, and the visible
// rectangle reported as it moves.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/ForEach.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Controls/TextField.h"

#include <QApplication>
#include <QLineEdit>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// The list's model and its record of callbacks. The views capture this object's address, so it has
// to stay in place and outlive the harness; each test declares it before the harness for that
// reason.
struct ScrolledList {
    // One entry per report, in content coordinates: the origin is how far the content is scrolled,
    // the size is that of the view.
    std::vector<Rect> visibleRects;
    std::vector<int> tappedRows;

    // Each row is 28 points high with no spacing, so 30 rows make 840 points and 5 rows make 140.
    // Each row's index serves as its identity and is what a tap records.
    View list(int rows)
    {
        std::vector<int> indices(static_cast<std::size_t>(rows));
        std::iota(indices.begin(), indices.end(), 0);
        View column = VStack({.spacing = 0},
                             {ForEach(
                                 indices, [](int index) { return index; },
                                 [this](int index) {
                                     return Rectangle()
                                         .fill(Color{0.5, 0.5, 0.5, 1})
                                         .frame(FixedFrame{.height = 28})
                                         .onTap([this, index](int, EventModifiers) { tappedRows.push_back(index); });
                                 })});
        // At its ideal height, at most 360 points: as tall as a short list, scrolling a long one.
        return VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                      {ScrollView(column, [this](Rect visible) { visibleRects.push_back(visible); })
                           .frame(FrameLimits{.maxHeight = 360})
                           .fixedSize(false, true)
                           .testTag("scroll"),
                       View()});
    }
};

TEST(ScrollViewTest, ThirtyRowsScrollWithinA360PointView)
{
    ScrolledList list;
    WidgetHarness harness(list.list(30), {200, 500});
    EXPECT_EQ(harness.dump().find("scroll").frame.height(), 360);
    // The first layout reports once, before any scrolling, with the full 200 point width and the
    // capped height.
    EXPECT_EQ(list.visibleRects, (std::vector<Rect>{{{0, 0}, {200, 360}}}));

    harness.wheel({100, 100}, 1);
    // One wheel step moves the content by 48 points.
    EXPECT_EQ(list.visibleRects.back(), (Rect{{0, 48}, {200, 360}}));
    // Row 2 covers content points 56 to 84, and the click lands at 58. A hit test that ignored the
    // scrolling would record row 0.
    harness.click({100, 10});
    EXPECT_EQ(list.tappedRows, std::vector<int>{2}) << "48 + 10 points down the content is the third row";

    // A hundred steps would be 4800 points, but the offset stops at 840 - 360 = 480.
    harness.wheel({100, 100}, 100);
    EXPECT_EQ(list.visibleRects.back(), (Rect{{0, 480}, {200, 360}})) << "the last row ends at the bottom of the view";
    // 480 + 359 = 839, the last point of row 29, which spans 812 to 840.
    harness.click({100, 359});
    EXPECT_EQ(list.tappedRows.back(), 29);
    harness.click({100, 400});
    EXPECT_EQ(list.tappedRows.size(), 2u) << "rows below the view are hidden from the pointer too";

    // The count is taken at the end position, so even a repeated report of the same rectangle
    // would be noticed.
    std::size_t reports = list.visibleRects.size();
    harness.wheel({100, 100}, 1);
    EXPECT_EQ(list.visibleRects.size(), reports) << "past the end nothing moves and nothing is reported";
    harness.wheel({100, 100}, -100);
    EXPECT_EQ(list.visibleRects.back(), (Rect{{0, 0}, {200, 360}}));
}

TEST(ScrollViewTest, AShortListTakesItsOwnHeightAndDoesNotScroll)
{
    ScrolledList list;
    WidgetHarness harness(list.list(5), {200, 500});
    // 5 rows of 28 points stay under the maximum of 360, so the view takes the content's height
    // and has nothing left to scroll.
    EXPECT_EQ(harness.dump().find("scroll").frame.height(), 140);
    harness.wheel({100, 50}, 3);
    // The whole list is compared, not just its last entry: the report of the first layout stands
    // alone and the wheel adds none.
    EXPECT_EQ(list.visibleRects, (std::vector<Rect>{{{0, 0}, {200, 140}}}));
}

TEST(ScrollViewTest, AHostedFieldScrolledOutOfViewIsCutAndThenHidden)
{
    std::vector<View> rows{TextField({.text = Binding<std::string>::constant("query")}).frame(FixedFrame{.height = 28})};
    // With the field's row the content is 21 x 28 = 588 points high in a view of 100, enough to
    // scroll the field away completely.
    for (int row = 0; row < 20; ++row)
        rows.push_back(Rectangle().fill(Color{0.5, 0.5, 0.5, 1}).frame(FixedFrame{.height = 28}));
    WidgetHarness harness(ScrollView(VStack({.spacing = 0}, rows)).frame(FixedFrame{200, 100}), {200, 100});
    auto* field = harness.widget().findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_TRUE(field->mask().isEmpty()) << "wholly visible, it is not cut";

    // 16 points down: the field, centred in its 28-point row, reaches above the view.
    QWheelEvent event(QPointF(100, 50), harness.widget().mapToGlobal(QPointF(100, 50)), QPoint(0, -16), QPoint(), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    // The event is built by hand because one harness step is 48 points and would carry the
    // 28-point row past the top at once. The pixel delta of -16 leaves the field partly in view.
    QApplication::sendEvent(&harness.widget(), &event);
    harness.settle();
    EXPECT_TRUE(field->isVisible());
    // The expected mask is worked out from this negative position, so the test stops here if the
    // field did not move. A field 20 points high at y -12 would keep the rectangle from 12 down, 8
    // points high.
    ASSERT_LT(field->y(), 0);
    EXPECT_EQ(field->mask().boundingRect(), QRect(0, -field->y(), field->width(), field->height() + field->y()))
        << "only the part inside the view shows";

    // 16 + 48 = 64 points is more than the row's 28, so nothing of the field is left in view. It
    // must be hidden outright, since an empty mask is what an uncut field has.
    harness.wheel({100, 50}, 1);
    EXPECT_FALSE(field->isVisible());
}

TEST(ScrollViewTest, BothAxesKeepTheContentsWidthAndShiftWheelsSideways)
{
    const View wide = VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                             {Rectangle().fill(Color{0, 0, 1, 1}).frame(FixedFrame{600, 300}).testTag("content")});
    // Each choice of axes gets a harness of its own, so both start unscrolled.
    for (const ScrollAxes axes : {ScrollAxes::vertical, ScrollAxes::both}) {
        WidgetHarness harness(ScrollView(axes, wide).frame(FixedFrame{200, 100}), {200, 100});
        // Along the vertical axis alone the content is offered the view's width; with both it
        // keeps its own, and the wheel with Shift moves it sideways, never past its end.
        EXPECT_EQ(harness.dump().find("content").frame.width(), 600);
        // Qt counts 120 angle units to a wheel notch, so this is 100 notches, far more than the
        // content can move. The pixel delta stays empty, leaving the angle as the only distance
        // given.
        QWheelEvent sideways(QPointF(100, 50), harness.widget().mapToGlobal(QPointF(100, 50)), QPoint(), QPoint(0, -120 * 100),
                             Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&harness.widget(), &sideways);
        harness.settle();
        // The content's left edge can go no further than 200 - 600 = -400. With the vertical axis
        // alone the Shift wheel must not move it.
        EXPECT_EQ(harness.dump().find("content").frame.minX(), axes == ScrollAxes::both ? -400 : 0);
        harness.wheel({100, 50}, 100);
        // The plain wheel still moves the content down for both choices, to its end at 100 - 300 =
        // -200.
        EXPECT_EQ(harness.dump().find("content").frame.minY(), -200);
    }
}

} // namespace
} // namespace tavlo::ui
