// Frames, fixed size, padding, offsets and decorations: how modifiers change what a child is
// offered, how big the modified view is and where the child goes.
#include "LayoutTesting.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

namespace tavlo::ui {
namespace {

constexpr double infinity = Proposal::infinity;

TEST(FrameLayout, BoundsClampAsTheFrameworkDoes)
{
    // A child of fixed width 50, and a rectangle that takes any width it is offered.
    View fixed = Rectangle().frame({.width = 50, .height = 20});
    // With no frame of its own the rectangle reports whatever width reaches it, so its width in
    // the dump shows what the frame passed on after clamping.
    View flexible = Rectangle();
    struct Case {
        const char* name;
        View child;
        FrameLimits limits;
        // An empty offer asks for the ideal width, which is a different question from offering
        // zero.
        std::optional<double> offer;
        double width;
        double childWidth;
    };
    // The frame's width and the child's are checked apart because they can differ. With a minimum
    // of 80 and an offer of 60, the fixed child stays 50 inside an 80 wide frame; with a maximum
    // of 30 it stays 50 and sticks out. The flexible child under limits 80 to 120 follows the
    // clamped offer instead: 200 becomes 120 and 60 becomes 80.
    const Case cases[] = {
        {"minimum around a smaller child", fixed, {.minWidth = 80}, 200, 80, 50},
        {"minimum above a smaller offer", fixed, {.minWidth = 80}, 60, 80, 50},
        {"maximum below a larger child", fixed, {.maxWidth = 30}, 200, 30, 50},
        {"infinite maximum takes the offer", fixed, {.maxWidth = infinity}, 200, 200, 50},
        {"infinite maximum at ideal is the child", fixed, {.maxWidth = infinity}, std::nullopt, 50, 50},
        {"ideal offered when asked for the ideal", flexible, {.idealWidth = 120}, std::nullopt, 120, 120},
        {"ideal ignored under a real offer", flexible, {.idealWidth = 120}, 200, 200, 200},
        {"offer clamped to the maximum", flexible, {.minWidth = 80, .maxWidth = 120}, 200, 120, 120},
        {"offer clamped to the minimum", flexible, {.minWidth = 80, .maxWidth = 120}, 60, 80, 80},
        {"maximum of 420 under a larger offer", Text("Saved"), {.maxWidth = 420}, 1000, 420, charactersWide(5)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The order matters: the tag inside the frame call names the child, the one outside names
        // the frame, so one dump yields both widths.
        View framed = testCase.child.testTag("child").frame(testCase.limits).testTag("frame");
        LayoutDump dump = layOut(framed, {testCase.offer, 20});
        EXPECT_NEAR(dump.find("frame").frame.width(), testCase.width, 1e-9);
        EXPECT_NEAR(dump.find("child").frame.width(), testCase.childWidth, 1e-9);
    }
}

TEST(FrameLayout, AChildIsAlignedInALargerFrame)
{
    struct Case {
        const char* name;
        Alignment alignment;
        LayoutDirection direction;
        // The free space is 100 - 20 = 80 across and 50 - 10 = 40 down. Centring takes half of
        // each, giving (40, 20), and bottom trailing takes all of it. Right to left, leading is
        // the right edge, so top leading lands at x = 80.
        Point origin;
    };
    const Case cases[] = {
        {"top leading", Alignment::topLeading, LayoutDirection::leftToRight, {0, 0}},
        {"center", Alignment::center, LayoutDirection::leftToRight, {40, 20}},
        {"bottom trailing", Alignment::bottomTrailing, LayoutDirection::leftToRight, {80, 40}},
        {"top leading, right to left", Alignment::topLeading, LayoutDirection::rightToLeft, {80, 0}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        View child = Rectangle().frame({.width = 20, .height = 10}).testTag("child");
        // A fixed 100 × 50 frame and one with infinite maximums offered 100 × 50 end up the same
        // size, so both must place the child at the same origin.
        for (View framed : {child.frame({.width = 100, .height = 50, .alignment = testCase.alignment}),
                            child.frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = testCase.alignment})}) {
            LayoutDump dump = layOut(framed, {100, 50}, EnvironmentValues().with(env::layoutDirection, testCase.direction));
            expectFrame(dump.find("child"), {testCase.origin, {20, 10}});
        }
    }
}

TEST(FrameLayout, FixedSizeTakesTheIdealOnTheChosenAxisOnly)
{
    // Five characters measure 39, so each is 7.8 wide and 100 holds 12 of them. Wrapping at words
    // gives "Nothing", "copied yet" and "today": three lines, the widest of 10 characters.
    // Changing the wording changes the expected sizes below.
    std::string sentence = "Nothing copied yet today"; // 24 characters
    struct Case {
        const char* name;
        View view;
        Size size;
        std::size_t lines;
    };
    const Case cases[] = {
        // Offered 100 × 20 the text gets one line and is cut short.
        {"neither", Text(sentence), {charactersWide(12), defaultLineHeight}, 1},
        // Vertically fixed it wraps within the width to all the lines it needs.
        {"vertical", Text(sentence).fixedSize(false, true), {charactersWide(10), 3 * defaultLineHeight}, 3},
        // Horizontally fixed it stays on one line, wider than offered.
        {"horizontal", Text(sentence).fixedSize(true, false), {charactersWide(24), defaultLineHeight}, 1},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The tag goes on last, so in the fixed cases it names the outcome of fixedSize and not
        // the bare text.
        LayoutDump dump = layOut(testCase.view.testTag("view"), {100, 20});
        const auto& view = dump.find("view");
        EXPECT_NEAR(view.frame.width(), testCase.size.width, 1e-9);
        EXPECT_NEAR(view.frame.height(), testCase.size.height, 1e-9);
        // The tagged node is either the text itself, which has no children, or a wrapper whose
        // first child is the text; the line count is read from whichever holds it.
        EXPECT_EQ(view.children.empty() ? view.text->lineCount : view.children.front().text->lineCount, testCase.lines);
    }
}

TEST(FrameLayout, PaddingInsetsEachEdgeAndMirrorsLeadingAndTrailing)
{
    View padded = Rectangle().testTag("child").padding({.top = 1, .leading = 2, .bottom = 3, .trailing = 4}).testTag("padding");
    LayoutDump leftToRight = layOut(padded, {100, 50});
    LayoutDump rightToLeft = layOut(padded, {100, 50}, EnvironmentValues().with(env::layoutDirection, LayoutDirection::rightToLeft));

    expectFrame(leftToRight.find("padding"), {{0, 0}, {100, 50}});
    // The insets leave 100 - 2 - 4 = 94 by 50 - 1 - 3 = 46. Mirrored, the size stays and x becomes
    // the trailing inset of 4, now on the left.
    expectFrame(leftToRight.find("child"), {{2, 1}, {94, 46}});
    expectFrame(rightToLeft.find("child"), {{4, 1}, {94, 46}});
    // Asked for its ideal, padding adds the insets to the child's ideal.
    expectFrame(layOut(Text("Tab").padding(6), {}).root(), {{0, 0}, {charactersWide(3) + 12, defaultLineHeight + 12}});
    // Negative padding lets the child out of the view, as a ring around a view needs.
    LayoutDump ring = layOut(Rectangle().testTag("ring").padding(-3.25).frame({.width = 40, .height = 20}), {});
    // Each edge moves out by 3.25, so 40 × 20 grows to 46.5 × 26.5 and the origin turns negative,
    // while the outer frame stays 40 × 20.
    expectFrame(ring.find("ring"), {{-3.25, -3.25}, {46.5, 26.5}});
}

TEST(FrameLayout, BackgroundsAndOverlaysTakeTheContentsSizeAndPlace)
{
    View key = Text("Ctrl+K")
                   .testTag("label")
                   .padding({.leading = 4, .trailing = 4})
                   .background(RoundedRectangle(4).testTag("face"))
                   .overlay(Rectangle().frame({.height = 0.5}).testTag("edge"), Alignment::bottom)
                   .testTag("key");
    LayoutDump dump = layOut(HStack({Text("Press"), key}), {});

    const auto& content = dump.find("key");
    // The two eights differ: the first is the gap the stack leaves after "Press" when no spacing
    // is given, the second is the label's padding of 4 on either side.
    Rect keyFrame{{charactersWide(5) + 8, 0}, {charactersWide(6) + 8, defaultLineHeight}};
    expectFrame(content, keyFrame);
    expectFrame(dump.find("face"), keyFrame);
    // The edge sets only a height, so it takes the key's full width, and bottom alignment puts its
    // top half a point above the key's lower edge.
    expectFrame(dump.find("edge"), {{keyFrame.minX(), keyFrame.maxY() - 0.5}, {keyFrame.width(), 0.5}});
    // The modifier applied last is the outermost node, so the key's tag lands on the overlay and
    // the background is its first child.
    EXPECT_EQ(content.kind, "Overlay");
    EXPECT_EQ(content.children.front().kind, "Background");
}

TEST(FrameLayout, AnOffsetMovesTheViewAndNothingElse)
{
    LayoutDump dump = layOut(HStack({.spacing = 0},
                                    {Rectangle().frame({.width = 10, .height = 10}).testTag("moved").offset(3, 2),
                                     Rectangle().frame({.width = 10, .height = 10}).testTag("next")}),
                             {});
    expectFrame(dump.find("moved"), {{3, 2}, {10, 10}});
    // Spacing is zero, so the neighbour starts at 10, where the unmoved view ends. If the offset
    // counted in layout it would start at 13.
    expectFrame(dump.find("next"), {{10, 0}, {10, 10}});
    LayoutDump mirrored = layOut(Rectangle().frame({.width = 10, .height = 10}).testTag("moved").offset(3, 0), {},
                                 EnvironmentValues().with(env::layoutDirection, LayoutDirection::rightToLeft));
    // Right to left, a positive horizontal offset moves the view to the left.
    EXPECT_EQ(mirrored.find("moved").frame.minX(), -3);
}

TEST(FrameLayout, TheDumpNamesAMissingTagAndShowsTheTree)
{
    LayoutDump dump = layOut(HStack({Text("Hello").testTag("greeting")}), {});
    try {
        (void)dump.find("keycap");
        // Reached only if the lookup returns instead of throwing. An exception of another type is
        // not caught below and fails the test as well.
        FAIL() << "found a view that is not there";
    } catch (const std::out_of_range& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("No view is tagged \"keycap\""), std::string::npos) << message;
        // This pins the dump's exact text, including the two-space indent of a child under its
        // parent, so a change of format has to be made here too.
        EXPECT_NE(message.find("HStack (0, 0, 39 × 15.6)\n  Text [greeting] (0, 0, 39 × 15.6) \"Hello\", 1 line"), std::string::npos)
            << message;
    }
}

} // namespace
} // namespace tavlo::ui
