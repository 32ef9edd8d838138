// The hatch and the checkerboard: their geometry, and what they draw when asked for a pattern
// that cannot be drawn.
#include "DesignTesting.h"

#include "TavloDesign/TavloCheckerboard.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloHatch.h"
#include "TavloDesign/TavloTheme.h"

#include "Platform/UI/EnvironmentKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavlo {
namespace {

// The fills and strokes a pattern draws, in order.
std::size_t drawingOperations(const ui::DisplayList& list)
{
    // Background and pattern are counted alike: a drawn hatch or checkerboard gives 2, a
    // background alone gives 1.
    return list.all<ui::FillItem>().size() + list.all<ui::StrokeItem>().size();
}

TEST(TavloHatch, StripesStepAlongAndMirrorInRightToLeft)
{
    const TavloHatch hatch{6, 1};
    const ui::Path stripes = hatch.stripes({12, 6}, ui::LayoutDirection::leftToRight).value();
    // The spacing of 6 is measured across the stripes, so along the x axis they lie 6 * √2 ≈ 8.49
    // apart. The first starts one height, 6, left of the region and so meets the top edge at x =
    // 0. A fourth would start at 19.46, beyond the width of 12.
    const std::vector<double> starts{-6, -6 + 6 * std::sqrt(2.0), -6 + 12 * std::sqrt(2.0)};
    // Three stripes of two points each: even indices hold the bottom end, odd ones the top end.
    // The assertion also protects the indexing below.
    ASSERT_EQ(stripes.points().size(), 6u);
    for (std::size_t index = 0; index < starts.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_NEAR(stripes.points()[2 * index].x, starts[index], 1e-9);
        EXPECT_EQ(stripes.points()[2 * index].y, 6);
        EXPECT_NEAR(stripes.points()[2 * index + 1].x, starts[index] + 6, 1e-9) << "rising to the right at 45 degrees";
        EXPECT_EQ(stripes.points()[2 * index + 1].y, 0);
    }
    EXPECT_NEAR(starts[1], 2.49, 0.01);
    EXPECT_NEAR(starts[2], 10.97, 0.01);

    const ui::Path mirrored = hatch.stripes({12, 6}, ui::LayoutDirection::rightToLeft).value();
    ASSERT_EQ(mirrored.points().size(), 6u);
    for (std::size_t index = 0; index < 6; ++index) {
        // Mirroring maps x to width - x, so the first start at -6 becomes 18; the order of the
        // points is kept.
        EXPECT_NEAR(mirrored.points()[index].x, 12 - stripes.points()[index].x, 1e-9);
        EXPECT_EQ(mirrored.points()[index].y, stripes.points()[index].y);
    }

    // Drawn, it is one fill and one stroke, and a right-to-left canvas is not flipped.
    const ui::DisplayList list = testing::drawnList(
        ui::View(hatch), {12, 6}, ui::EnvironmentValues().with(ui::env::layoutDirection, ui::LayoutDirection::rightToLeft));
    EXPECT_EQ(drawingOperations(list), 2u);
    EXPECT_TRUE(list.all<ui::TransformItem>().empty());
    // The drawn path equals the one asked for directly, so the view passes on the direction from
    // its environment, and the mirroring is in the points themselves.
    EXPECT_EQ(list.all<ui::StrokeItem>().front()->path, mirrored);
    EXPECT_EQ(list.all<ui::StrokeItem>().front()->style.lineWidth, 1);
    EXPECT_EQ(list.all<ui::StrokeItem>().front()->paint, ui::Paint(TavloColor::hatch().color(TavloTheme(TavloAppearance::light))));
}

TEST(TavloCheckerboard, DarkSquaresWhereRowAndColumnAddUpToOdd)
{
    ui::Path expected;
    // Row by row, with squares of 4: (4, 0) is column 1 in row 0, sum 1, so dark. The square at
    // (8, 4) reaches x = 12 in a region 10 wide, so the path keeps whole squares and does not cut
    // them at the edge.
    for (const ui::Point corner : {ui::Point{4, 0}, ui::Point{0, 4}, ui::Point{8, 4}, ui::Point{4, 8}})
        expected.addRect({corner, {4, 4}});
    EXPECT_EQ(TavloCheckerboard{4}.darkSquares({10, 10}), expected);

    const ui::DisplayList list = testing::drawnList(ui::View(TavloCheckerboard{4}), {10, 10});
    // The light colour is filled first and all dark squares follow as a single fill; the other
    // order would cover them.
    ASSERT_EQ(drawingOperations(list), 2u);
    EXPECT_EQ(list.all<ui::FillItem>()[0]->paint, ui::Paint(TavloColor::checkerLight().color(TavloTheme(TavloAppearance::light))));
    EXPECT_EQ(list.all<ui::FillItem>()[1]->paint, ui::Paint(TavloColor::checkerDark().color(TavloTheme(TavloAppearance::light))));

    // The optional holds an empty path here, unlike the empty optional that stands for a step that
    // cannot be drawn.
    EXPECT_TRUE(TavloCheckerboard{4}.darkSquares({10, 0})->isEmpty()) << "a region of no height has no squares";
}

TEST(TavloPatterns, UndrawableStepsDrawTheBackgroundAlone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // 0.0001 is finite and positive, yet it would put ten million columns across 1000 points, so
    // it is refused like the others.
    for (double spacing : {0.0, -6.0, nan, infinity, 0.0001}) {
        SCOPED_TRACE(spacing);
        // The extra parentheses are needed because the preprocessor would split the macro argument
        // at the comma inside the braces.
        EXPECT_FALSE((TavloHatch{spacing, 1}.stripes({1000, 1000}, ui::LayoutDirection::leftToRight)));
        EXPECT_FALSE(TavloCheckerboard{spacing}.darkSquares({1000, 1000}));
        const ui::DisplayList hatch = testing::drawnList(ui::View(TavloHatch{spacing, 1}), {1000, 1000});
        EXPECT_EQ(drawingOperations(hatch), 1u);
        EXPECT_EQ(drawingOperations(testing::drawnList(ui::View(TavloCheckerboard{spacing}), {1000, 1000})), 1u);
    }
    // Every size a caller passes draws.
    for (double size : {3.5, 4.0, 4.5, 9.0})
        EXPECT_TRUE(TavloCheckerboard{size}.darkSquares({36, 36}));
    EXPECT_TRUE((TavloHatch{6, 1}.stripes({2000, 1200}, ui::LayoutDirection::leftToRight)));
}

TEST(TavloPatterns, AreHiddenFromAccessibility)
{
    // The label would make a visible element of any pattern that was not hidden, so an empty tree
    // cannot merely mean that there was nothing to announce.
    for (const ui::View& pattern : {ui::View(TavloHatch{6, 1}), ui::View(TavloCheckerboard{4})}) {
        ManualExecutor executor;
        const ui::FixedAdvanceMeasurer measurer;
        ui::ViewTree tree(pattern.accessibilityLabel("pattern"), executor, measurer);
        tree.layout({20, 20});
        EXPECT_TRUE(tree.accessibility().children.empty());
    }
}

} // namespace
} // namespace tavlo
