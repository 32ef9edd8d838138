// Stacks share space as the declarative framework does: fixed children first, flexible ones
// splitting what is left, lower priorities and spacers last; alignment across the axis; mirrored
// in right-to-left layouts.
#include "LayoutTesting.h"

#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"

#include <gtest/gtest.h>

namespace tavlo::ui {
namespace {

View badge()
{
    return Rectangle().frame({.width = 20, .height = 20}).testTag("badge");
}

TEST(StackLayout, AFixedBadgeAndTwoFlexibleTextsShareTwoHundredPoints)
{
    LayoutDump dump =
        layOut(HStack({badge(), Text("Alpha beta gamma").testTag("first"), Text("Delta epsilon zeta").testTag("second")}).lineLimit(1),
               {200, std::nullopt});

    // 184 points after the spacing: the badge takes its 20, the shorter text is offered half of the
    // 164 left and the longer one what the shorter leaves.
    const auto& first = dump.find("first");
    const auto& second = dump.find("second");
    expectFrame(dump.find("badge"), {{0, 0}, {20, 20}});
    EXPECT_EQ(first.text->text, "Alpha bet…");
    EXPECT_NEAR(first.frame.width(), charactersWide(10), 1e-9);
    EXPECT_EQ(second.text->text, "Delta epsi…");
    EXPECT_NEAR(second.frame.minX(), 20 + 8 + charactersWide(10) + 8, 1e-9);
    EXPECT_TRUE(first.text->truncated);
    EXPECT_TRUE(second.text->truncated);
    EXPECT_LE(dump.root().frame.width(), 200);
    EXPECT_LE(second.frame.maxX(), 200);
}

TEST(StackLayout, ChildrenThatFittedWhenMeasuredFitWhenPlaced)
{
    // The first text is the less flexible (its ellipsis is wide) yet the wider: placed in the
    // stack's own width and served half of it first, it would be cut short.
    LayoutDump dump =
        layOut(HStack({Text("abcd").font(Font::system(20)).testTag("large"), Text("abcdefgh").font(Font::system(9)).testTag("small")})
                   .lineLimit(1),
               {300, std::nullopt});
    EXPECT_EQ(dump.find("large").text->text, "abcd");
    EXPECT_EQ(dump.find("small").text->text, "abcdefgh");
    EXPECT_NEAR(dump.root().frame.width(), 48 + 8 + 43.2, 1e-9);
}

TEST(StackLayout, ALowerPriorityGivesWayFirst)
{
    struct Case {
        const char* name;
        double metaPriority;
        std::string title;
        std::string meta;
    };
    const Case cases[] = {
        // The title is served first and keeps back only the meta text's minimum, an ellipsis.
        {"meta at -1", -1, "Quarterly report draft", "M…"},
        // At equal priority the less flexible meta text is offered half and the title what remains.
        {"equal priorities", 0, "Quarterly r…", "Mail · 5 mi…"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LayoutDump dump = layOut(HStack({Text("Quarterly report draft").testTag("title"),
                                         Text("Mail · 5 min ago").layoutPriority(testCase.metaPriority).testTag("meta")})
                                     .lineLimit(1),
                                 {200, std::nullopt});
        EXPECT_EQ(dump.find("title").text->text, testCase.title);
        EXPECT_EQ(dump.find("meta").text->text, testCase.meta);
        EXPECT_LE(dump.find("meta").frame.maxX(), 200);
    }
}

// A meta text whose priority is state, deep inside modifiers of the stack's child.
struct PrioritisedMeta {
    std::shared_ptr<Observable<double>> priority;

    View body(Context& context) const
    {
        context.observe(*priority);
        return Text("Mail · 5 min ago").layoutPriority(priority->get()).testTag("meta");
    }
    bool operator==(const PrioritisedMeta&) const = default;
};

TEST(StackLayout, APriorityChangedByStateIsHeededAtTheNextLayout)
{
    // Stacks remember their children's priorities between passes: a changed one must not be missed.
    const FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    auto priority = std::make_shared<Observable<double>>(-1);
    ViewTree tree(HStack({Text("Quarterly report draft").testTag("title"), View(PrioritisedMeta{priority}).padding(0)}).lineLimit(1),
                  executor, measurer);
    tree.layout({200, std::nullopt});
    EXPECT_EQ(tree.dump().find("meta").text->text, "M…");
    for (const auto& [value, meta] : {std::pair{1.0, "Mail · 5 min ago"}, std::pair{-1.0, "M…"}}) {
        SCOPED_TRACE(value);
        priority->set(value);
        executor.runUntilIdle();
        tree.layout({200, std::nullopt});
        EXPECT_EQ(tree.dump().find("meta").text->text, meta);
    }
}

TEST(StackLayout, SpacersTakeWhatIsLeftButKeepTheirMinimum)
{
    struct Case {
        const char* name;
        double width;
        std::string title;
    };
    const Case cases[] = {
        // The title takes the 14 characters it needs, though that is more than half.
        {"room to spare", 300, "Weekly summary"},
        // Too narrow: the title is offered all but the spacer's 24 points and cut to fit them.
        {"too narrow", 100, "Weekly…"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LayoutDump dump = layOut(HStack({Text("Weekly summary").lineLimit(1).testTag("title"), Spacer(24).testTag("spacer")}),
                                 {testCase.width, std::nullopt});
        const auto& title = dump.find("title");
        const auto& spacer = dump.find("spacer");
        EXPECT_EQ(title.text->text, testCase.title);
        EXPECT_EQ(title.frame.minX(), 0);
        EXPECT_GE(spacer.frame.width(), 24);
        EXPECT_EQ(spacer.frame.height(), 0);
        EXPECT_NEAR(spacer.frame.maxX(), testCase.width, 1e-9);
    }
}

TEST(StackLayout, ChildrenAlignAcrossTheAxis)
{
    struct Case {
        const char* name;
        View stack;
        Point label;
    };
    View bar = Rectangle().frame({.width = 10, .height = 40});
    View tall = Rectangle().frame({.width = 40, .height = 10});
    View label = Text("Label").testTag("label");
    const Case cases[] = {
        {"top", HStack({.alignment = VerticalAlignment::top}, {bar, label}), {18, 0}},
        {"center", HStack({bar, label}), {18, (40 - defaultLineHeight) / 2}},
        {"bottom", HStack({.alignment = VerticalAlignment::bottom}, {bar, label}), {18, 40 - defaultLineHeight}},
        {"leading", VStack({.alignment = HorizontalAlignment::leading}, {tall, label}), {0, 18}},
        {"trailing", VStack({.alignment = HorizontalAlignment::trailing}, {tall, label}), {40 - charactersWide(5), 18}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LayoutDump dump = layOut(testCase.stack, {});
        const auto& placed = dump.find("label");
        EXPECT_NEAR(placed.frame.minX(), testCase.label.x, 1e-9);
        EXPECT_NEAR(placed.frame.minY(), testCase.label.y, 1e-9);
    }
}

TEST(StackLayout, RightToLeftMirrorsTheRow)
{
    View row = HStack({badge(), Text("Title").testTag("title"), Spacer(0)}).frame({.width = 200}).testTag("row");
    EnvironmentValues rightToLeft = EnvironmentValues().with(env::layoutDirection, LayoutDirection::rightToLeft);

    LayoutDump leftToRight = layOut(row, {});
    LayoutDump mirrored = layOut(row, {}, rightToLeft);

    expectFrame(leftToRight.find("badge"), {{0, 0}, {20, 20}});
    EXPECT_NEAR(leftToRight.find("title").frame.minX(), 28, 1e-9);
    expectFrame(mirrored.find("badge"), {{180, 0}, {20, 20}});
    EXPECT_NEAR(mirrored.find("title").frame.maxX(), 172, 1e-9);
    // Vertical stacks mirror their leading alignment too.
    LayoutDump column = layOut(
        VStack({.alignment = HorizontalAlignment::leading}, {Rectangle().frame({.width = 50, .height = 5}), badge()}), {}, rightToLeft);
    EXPECT_EQ(column.find("badge").frame.minX(), 30);
}

TEST(StackLayout, EmptyViewsTakeNoPlaceAndNoSpacing)
{
    LayoutDump dump = layOut(HStack({.spacing = 10}, {badge(), View(), Text("After").testTag("after")}), {});
    EXPECT_EQ(dump.find("after").frame.minX(), 30);
    EXPECT_EQ(dump.root().children.size(), 2U);
}

TEST(StackLayout, ZStackIsAsLargeAsItsLargestChildAndAlignsTheOthers)
{
    LayoutDump dump =
        layOut(ZStack(Alignment::bottomTrailing,
                      {Rectangle().frame({.width = 60, .height = 10}), Rectangle().frame({.width = 20, .height = 30}), badge()}),
               {});
    expectFrame(dump.root(), {{0, 0}, {60, 30}});
    expectFrame(dump.find("badge"), {{40, 10}, {20, 20}});
}

} // namespace
} // namespace tavlo::ui
