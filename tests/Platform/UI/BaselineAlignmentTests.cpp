// Baseline alignment in horizontal stacks and grid rows. With the fixed-advance measurer a line is
// 1.2 × the font size high and its baseline 0.96 × the size below the line's top; a view without
// text sits on its bottom edge, and padding, backgrounds, frames, components and stacks pass the
// baselines inside them up.
#include "LayoutTesting.h"

#include "Platform/UI/Layout/Grid.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavlo::ui {
namespace {

// Two lines at 13 (31.2 high, baselines at 12.48 and 28.08), one at 20 (24 high, baseline 19.2),
// and a square of 10 without text.
std::vector<View> mixedHeights()
{
    return {Text("ab\ncd").testTag("two lines"), Text("Big").font(Font::system(20)).testTag("big"),
            Rectangle().frame({.width = 10, .height = 10}).testTag("square")};
}

TEST(BaselineAlignment, AHorizontalStackPutsItsChildrenOnOneBaseline)
{
    struct Case {
        VerticalAlignment alignment;
        double height;
        double twoLinesTop;
        double bigTop;
        double squareTop;
    };
    // First: 19.2 above (the big text), 18.72 below (the second line); last: 28.08 above, 4.8 below.
    for (const Case& row : {Case{VerticalAlignment::firstTextBaseline, 37.92, 6.72, 0, 9.2},
                            Case{VerticalAlignment::lastTextBaseline, 32.88, 0, 8.88, 18.08}}) {
        SCOPED_TRACE(row.alignment == VerticalAlignment::firstTextBaseline ? "first" : "last");
        const LayoutDump dump = layOut(HStack({.alignment = row.alignment, .spacing = 0}, mixedHeights()), {});
        EXPECT_NEAR(dump.root().frame.height(), row.height, 1e-9) << dump.text();
        EXPECT_NEAR(dump.find("two lines").frame.minY(), row.twoLinesTop, 1e-9);
        EXPECT_NEAR(dump.find("big").frame.minY(), row.bigTop, 1e-9);
        EXPECT_NEAR(dump.find("square").frame.minY(), row.squareTop, 1e-9);
    }
}

TEST(BaselineAlignment, PaddingBackgroundsFramesAndStacksPassTheirBaselinesUp)
{
    // The plate: a text at 11 padded 4 over a background (baseline 4 + 10.56); a vertical stack of
    // two lines at 13 under 5 of padding (last baseline 5 + 15.6 + 12.48); a text at the bottom of a
    // frame 40 high (first baseline 40 − 15.6 + 12.48).
    const View plate = Text("plate").font(Font::system(11)).padding(4).background(Rectangle()).testTag("plate");
    const View lines = VStack({.spacing = 0}, {Text("one"), Text("two")}).padding(EdgeInsets{.top = 5}).testTag("lines");
    const View framed = Text("low").frame(FixedFrame{.height = 40, .alignment = Alignment::bottom}).testTag("framed");

    const LayoutDump last = layOut(HStack({.alignment = VerticalAlignment::lastTextBaseline}, {plate, lines}), {});
    // The lines reach 33.08 above the baseline, the plate 14.56: the plate sits 18.52 lower.
    EXPECT_NEAR(last.find("lines").frame.minY(), 0, 1e-9) << last.text();
    EXPECT_NEAR(last.find("plate").frame.minY(), 33.08 - 14.56, 1e-9);

    const LayoutDump first = layOut(HStack({.alignment = VerticalAlignment::firstTextBaseline}, {plate, framed, lines}), {});
    // The framed text's first baseline (36.88) is the lowest first baseline; the stack of lines
    // passes up its first (5 + 12.48).
    EXPECT_NEAR(first.find("framed").frame.minY(), 0, 1e-9) << first.text();
    EXPECT_NEAR(first.find("plate").frame.minY(), 36.88 - 14.56, 1e-9);
    EXPECT_NEAR(first.find("lines").frame.minY(), 36.88 - 17.48, 1e-9);

    // A stack aligned on baselines passes its shared baseline up to the stack around it.
    const LayoutDump nested = layOut(
        HStack({.alignment = VerticalAlignment::firstTextBaseline, .spacing = 0},
               {HStack({.alignment = VerticalAlignment::firstTextBaseline, .spacing = 0}, mixedHeights()), Text("tail").testTag("tail")}),
        {});
    EXPECT_NEAR(nested.find("tail").frame.minY(), 19.2 - 12.48, 1e-9) << nested.text();
}

TEST(BaselineAlignment, GridRowsLineUpTheirCellsOnTheFirstBaseline)
{
    // Row 1: a label at 11 (baseline 10.56) beside two lines at 13 (baseline 12.48, 31.2 high).
    // Row 2: a square of 8 without text beside a text at 20 (baseline 19.2, 24 high).
    const View grid = Grid(
        {.alignment = {HorizontalAlignment::leading, VerticalAlignment::firstTextBaseline}, .horizontalSpacing = 10, .verticalSpacing = 4},
        {GridRow({Text("Label").font(Font::system(11)).testTag("label"), Text("Value\nmore").testTag("value")}),
         GridRow({Rectangle().frame({.width = 8, .height = 8}).testTag("square"), Text("x").font(Font::system(20)).testTag("x")})});
    const LayoutDump dump = layOut(grid, {});
    // Columns 33 (the label) and 39 ("Value"); rows 12.48 + 18.72 and 19.2 + 4.8.
    expectFrame(dump.root(), {{0, 0}, {33 + 10 + 39, 31.2 + 4 + 24}});
    expectFrame(dump.find("label"), {{0, 12.48 - 10.56}, {33, 13.2}});
    expectFrame(dump.find("value"), {{43, 0}, {39, 31.2}});
    expectFrame(dump.find("square"), {{0, 35.2 + 19.2 - 8}, {8, 8}});
    expectFrame(dump.find("x"), {{43, 35.2}, {12, 24}});
}

} // namespace
} // namespace tavlo::ui
