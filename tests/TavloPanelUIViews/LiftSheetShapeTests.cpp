// The floating sheet's outline: the worked notch at inset 0 and 0.5, the band left free without a
// notch, radii clamped to the body and to the inset, the notch alone, and the surface's two looks
// and its mirroring under right to left.
#include "TavloPanelUI/Lifts/LiftNotchShape.h"
#include "TavloPanelUI/Lifts/LiftSheetShape.h"

#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"
#include "TavloPanelUI/FloatingSheetStyle.h"
#include "TavloPanelUI/PanelSheetSurfaceModifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tavlo {
namespace {

const ui::Rect sheetRect{{0, 0}, {400, 300}};

// Whether the outline passes through the point: a point of the path, or on one of its straight
// lines, within 0.001.
bool passes(const ui::Path& path, ui::Point point)
{
    const auto& points = path.points();
    for (std::size_t index = 0; index < points.size(); ++index) {
        if (std::abs(points[index].x - point.x) < 1e-3 && std::abs(points[index].y - point.y) < 1e-3)
            return true;
    }
    return false;
}

TEST(LiftSheetShape, TheWorkedNotchOnTopAtInsetZeroAndAHalf)
{
    const LiftSheetShape sheet{.cornerRadius = 22, .notchX = 100, .notchAtBottom = false};
    const ui::Path outline = sheet.path(sheetRect);
    for (ui::Point point : {ui::Point{89, 7}, ui::Point{94.258, 5.024}, ui::Point{98.495, 1.317}, ui::Point{101.505, 1.317},
                            ui::Point{105.742, 5.024}, ui::Point{111, 7}, ui::Point{22, 7}, ui::Point{378, 7}})
        EXPECT_TRUE(passes(outline, point)) << point.x << ", " << point.y;
    // The tip is rounded over 2 points, so the outline comes within half a point of the band's
    // outer edge without reaching it.
    EXPECT_GT(outline.bounds().minY(), 0);
    EXPECT_LT(outline.bounds().minY(), 0.5);

    const ui::Path inset = sheet.inset(0.5).path(sheetRect);
    // Body (0.5, 7.5, 399, 292), radius 21.5, tip at (100, 1), base corners at 92 and 108.
    EXPECT_TRUE(passes(inset, {0.5 + 21.5, 7.5}));
    EXPECT_TRUE(passes(inset, {100 - 11, 7.5}));
    EXPECT_TRUE(passes(inset, {100 + 11, 7.5}));
    EXPECT_GT(inset.bounds().minY(), 1);
    EXPECT_LT(inset.bounds().minY(), 1.5);
    EXPECT_NEAR(inset.bounds().maxY(), 299.5, 1e-9);
}

TEST(LiftSheetShape, TheBandStaysFreeAndRadiiAreClamped)
{
    struct Case {
        LiftSheetShape sheet;
        ui::Rect body;
        double radius;
    };
    for (const Case& c :
         {Case{{.cornerRadius = 22}, {{0, 7}, {400, 293}}, 22}, Case{{.cornerRadius = 22, .notchAtBottom = true}, {{0, 0}, {400, 293}}, 22},
          Case{{.cornerRadius = 500}, {{0, 7}, {400, 293}}, 146.5},
          Case{{.cornerRadius = 4, .insetAmount = 6}, {{6, 13}, {388, 281}}, 0}}) {
        const ui::Path outline = c.sheet.path(sheetRect);
        EXPECT_NEAR(outline.bounds().minY(), c.body.minY(), 1e-9);
        EXPECT_NEAR(outline.bounds().maxY(), c.body.maxY(), 1e-9);
        EXPECT_NEAR(outline.bounds().minX(), c.body.minX(), 1e-9);
        ui::Path expected;
        expected.addRoundedRect(c.body, c.radius);
        EXPECT_EQ(outline, expected) << "radius " << c.radius;
    }
    const LiftSheetShape notched{.cornerRadius = 22, .notchX = 100};
    EXPECT_FALSE(notched.body().notchX.has_value());
}

TEST(LiftSheetShape, TheNotchAloneCoversTheNotchAndAPointOfTheBody)
{
    EXPECT_TRUE(LiftNotchShape{LiftSheetShape{.cornerRadius = 22}}.path(sheetRect).isEmpty());
    const LiftSheetShape bottom{.cornerRadius = 22, .notchX = 100, .notchAtBottom = true};
    const ui::Path notch = LiftNotchShape{bottom}.path(sheetRect);
    EXPECT_NEAR(notch.bounds().minY(), 292, 1e-9) << "one point inside the body, whose edge is at 293";
    EXPECT_GT(notch.bounds().maxY(), 299.5);
    EXPECT_LT(notch.bounds().maxY(), 300);
    EXPECT_NEAR(notch.bounds().minX(), 89, 1e-9);
    EXPECT_NEAR(notch.bounds().maxX(), 111, 1e-9);
    const ui::Path sheet = bottom.path(sheetRect);
    EXPECT_TRUE(passes(sheet, {111, 293}));
    EXPECT_TRUE(passes(sheet, {89, 293}));
}

// The fills and strokes a surface draws around a 400 × 300 sheet, by the environment it is drawn in.
struct SurfaceDrawing {
    std::vector<ui::Rect> fills;
    std::size_t strokes = 0;
};

SurfaceDrawing drawSurface(std::optional<FloatingSheetStyle> style, bool reduceTransparency, ui::LayoutDirection direction)
{
    static const ui::FixedAdvanceMeasurer measurer;
    ManualExecutor main;
    auto tree = std::make_unique<ui::ViewTree>(
        ui::Text("sheet").frame(ui::FixedFrame{.width = 400, .height = 300}).modifier(panelSheetSurface(22)), main, measurer,
        ui::EnvironmentValues()
            .with(floatingSheetStyle, style)
            .with(ui::env::reduceTransparency, reduceTransparency)
            .with(ui::env::layoutDirection, direction));
    for (int round = 0; round < 3; ++round) {
        tree->layout({400, 300});
        main.runUntilIdle();
    }
    tree->layout({400, 300});
    SurfaceDrawing drawing;
    const ui::DisplayList list = tree->displayList();
    for (const ui::FillItem* fill : list.all<ui::FillItem>())
        if (!fill->path.isEmpty() && fill->path.bounds().width() > 0)
            drawing.fills.push_back(fill->path.bounds());
    drawing.strokes = list.all<ui::StrokeItem>().size();
    tree.reset();
    main.runUntilIdle();
    return drawing;
}

// Within half a point: the notch's rounded tip stops short of the band's edge.
::testing::AssertionResult hasFill(const SurfaceDrawing& drawing, ui::Rect expected)
{
    const bool found = std::ranges::any_of(drawing.fills, [&](const ui::Rect& fill) {
        return std::abs(fill.minX() - expected.minX()) < 0.5 && std::abs(fill.minY() - expected.minY()) < 0.5
            && std::abs(fill.width() - expected.width()) < 0.5 && std::abs(fill.height() - expected.height()) < 0.5;
    });
    if (found)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "fills drawn:";
    for (const ui::Rect& fill : drawing.fills)
        failure << " (" << fill.minX() << ", " << fill.minY() << ", " << fill.width() << " × " << fill.height() << ")";
    return failure;
}

TEST(PanelSheetSurface, SolidAndGlassLooksByTraitsAndTheNotchMirroredRightToLeft)
{
    const FloatingSheetStyle notched{.notchX = 100, .notchAtBottom = true, .reservesNotch = true};
    // The content is padded by the band, so the sheet is 307 points high: a body of 300 and the
    // band below it. Solid: one outline with its notch, filled, and the hairline inside it.
    const SurfaceDrawing solid = drawSurface(notched, true, ui::LayoutDirection::leftToRight);
    EXPECT_TRUE(hasFill(solid, {{0, 0}, {400, 307}}));
    EXPECT_EQ(solid.strokes, 1u);
    // Glass: the body without its notch, and the notch apart reaching a point into the body.
    const SurfaceDrawing glass = drawSurface(notched, false, ui::LayoutDirection::leftToRight);
    EXPECT_TRUE(hasFill(glass, {{0, 0}, {400, 300}}));
    EXPECT_TRUE(hasFill(glass, {{89, 299}, {22, 8}}));
    EXPECT_EQ(glass.strokes, 0u);
    // Right to left the notch counts from the right edge.
    const SurfaceDrawing mirrored = drawSurface(notched, false, ui::LayoutDirection::rightToLeft);
    EXPECT_TRUE(hasFill(mirrored, {{289, 299}, {22, 8}}));
    // Without reserving the notch the band stays free on the notch edge and nothing points.
    const SurfaceDrawing overlay = drawSurface(FloatingSheetStyle{.notchX = 100, .notchAtBottom = false, .reservesNotch = false}, false,
                                               ui::LayoutDirection::leftToRight);
    EXPECT_TRUE(hasFill(overlay, {{0, 7}, {400, 293}}));
    EXPECT_FALSE(hasFill(overlay, {{89, 0}, {22, 8}}));
}

} // namespace
} // namespace tavlo
