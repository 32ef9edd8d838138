// Text of an attributed text with the fixed-advance measurer: runs in fonts of their own are laid
// out and drawn piece by piece at the advances that laid them out, intents become weight, face and
// slant, and colours, links, underlines, strikethroughs and backgrounds are drawn where their runs
// are, also on a line cut short.
#include "LayoutTesting.h"

#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace tavlo::ui {
namespace {

using Attributes = AttributedText::Attributes;

constexpr Color runRed{1, 0, 0, 1};
constexpr Color runYellow{1, 1, 0, 1};

AttributedText attributed(std::vector<std::pair<std::string, Attributes>> runs)
{
    AttributedText text;
    for (const auto& [piece, attributes] : runs)
        text.append(piece, attributes);
    return text;
}

std::vector<const FillItem*> fillsOf(const DisplayList& list)
{
    return list.all<FillItem>();
}

TEST(AttributedTextDrawing, RunsInTheirOwnFontsAreMeasuredAndDrawnAlike)
{
    // "big" at 26 points is twice as wide per character as the 13-point rest.
    AttributedText text = attributed({{"big", {.font = Font::system(26)}}, {" and small", {}}});
    LayoutDump dump = layOut(Text(text).testTag("text"), {std::nullopt, std::nullopt});
    const double bigWidth = 3 * 0.6 * 26;
    EXPECT_NEAR(dump.find("text").frame.width(), bigWidth + charactersWide(10), 1e-9);

    DisplayList list = drawn(Text(text), {std::nullopt, std::nullopt});
    auto items = list.all<TextItem>();
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0]->text, "big");
    EXPECT_EQ(items[0]->font.size, 26);
    EXPECT_NEAR(items[0]->width, bigWidth, 1e-9);
    EXPECT_EQ(items[1]->text, " and small");
    EXPECT_NEAR(items[1]->origin.x, items[0]->origin.x + bigWidth, 1e-9);
    EXPECT_NEAR(items[1]->origin.x + items[1]->width, dump.find("text").frame.width(), 1e-9);
    // Both sit on the line's one baseline.
    EXPECT_EQ(items[0]->origin.y, items[1]->origin.y);

    // Wrapping measures words in their run's font: at 12 characters of 13 points, "big" (6 of
    // them) and " and" fit, "small" does not.
    DisplayList wrapped = drawn(Text(text), {charactersWide(12), std::nullopt});
    std::vector<std::string> shown;
    for (const TextItem* item : wrapped.all<TextItem>())
        shown.push_back(item->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"big", " and", "small"}));
}

TEST(AttributedTextDrawing, IntentsSetWeightFaceAndSlant)
{
    Attributes strong{.intents = {.strong = true}};
    Attributes code{.intents = {.code = true}};
    Attributes emphasis{.intents = {.emphasis = true}};
    AttributedText text = attributed({{"bold", strong}, {" ", {}}, {"mono", code}, {" ", {}}, {"slanted", emphasis}});
    DisplayList list = drawn(Text(text).font(Font::system(12)), {std::nullopt, std::nullopt});
    auto items = list.all<TextItem>();
    ASSERT_EQ(items.size(), 5U);
    EXPECT_EQ(items[0]->font.weight, Font::Weight::semibold);
    EXPECT_EQ(items[2]->font.design, Font::Design::monospaced);
    EXPECT_EQ(items[4]->font, Font::system(12));
    // Strong over a semibold font is bold.
    DisplayList heavier =
        drawn(Text(attributed({{"x", strong}})).font(Font::system(12, Font::Weight::semibold)), {std::nullopt, std::nullopt});
    EXPECT_EQ(heavier.all<TextItem>()[0]->font.weight, Font::Weight::bold);
    // Only the emphasis is slanted, about its own baseline.
    auto transforms = list.all<TransformItem>();
    ASSERT_EQ(transforms.size(), 1U);
    EXPECT_LT(transforms[0]->transform.c, 0);
    Point origin = items[4]->origin;
    Point moved = transforms[0]->transform.apply(origin);
    EXPECT_NEAR(moved.x, origin.x, 1e-9);
    EXPECT_NEAR(moved.y, origin.y, 1e-9);

    // A run's own font wins over the environment's; runs set alike share one piece.
    DisplayList keyword =
        drawn(Text(attributed({{"let", {.font = Font::system(11, Font::Weight::semibold, Font::Design::monospaced), .foreground = runRed}},
                               {" x", {.foreground = runYellow}},
                               {" = 1", {}}}))
                  .font(Font::system(11, Font::Weight::regular, Font::Design::monospaced)),
              {std::nullopt, std::nullopt});
    auto keywordItems = keyword.all<TextItem>();
    ASSERT_EQ(keywordItems.size(), 2U);
    EXPECT_EQ(keywordItems[0]->font.weight, Font::Weight::semibold);
    EXPECT_EQ(keywordItems[1]->text, " x = 1");
    ASSERT_EQ(keywordItems[1]->ranges.size(), 1U);
    EXPECT_EQ(keywordItems[1]->ranges[0].end, 2U);
}

TEST(AttributedTextDrawing, DecorationsAndLinksAreDrawnWhereTheirRunsAre)
{
    Attributes underlined{.underline = AttributedText::Underline::single};
    Attributes thick{.underline = AttributedText::Underline::thick};
    Attributes struck{.strikethrough = true};
    Attributes marked{.background = runYellow};
    Attributes link{.link = std::string("https://example.com")};
    AttributedText text = attributed({{"aa", underlined}, {"bb", thick}, {"cc", struck}, {"dd", marked}, {"ee", link}});
    DisplayList list = drawn(Text(text), {std::nullopt, std::nullopt});
    auto rects = fillsOf(list);
    ASSERT_EQ(rects.size(), 4U);
    // The background comes first, under the glyphs, spanning its run and the line's height.
    EXPECT_TRUE(std::holds_alternative<FillItem>(list.items.front()));
    Rect background = rects[0]->path.bounds();
    EXPECT_NEAR(background.minX(), charactersWide(6), 1e-9);
    EXPECT_NEAR(background.width(), charactersWide(2), 1e-9);
    EXPECT_NEAR(background.height(), defaultLineHeight, 1e-9);
    EXPECT_EQ(std::get<Color>(rects[0]->paint), runYellow);
    Rect single = rects[1]->path.bounds();
    Rect heavy = rects[2]->path.bounds();
    Rect strike = rects[3]->path.bounds();
    EXPECT_NEAR(single.minX(), 0, 1e-9);
    EXPECT_NEAR(heavy.minX(), charactersWide(2), 1e-9);
    EXPECT_NEAR(heavy.height(), 2 * single.height(), 1e-9);
    const double baseline = list.all<TextItem>()[0]->origin.y;
    EXPECT_GT(single.minY(), baseline);
    EXPECT_LT(strike.maxY(), baseline);
    EXPECT_NEAR(strike.minX(), charactersWide(4), 1e-9);

    // A link takes the tint where one is set, its own colour where it has one.
    const TextItem& line = *list.all<TextItem>()[0];
    ASSERT_EQ(line.ranges.size(), 1U);
    EXPECT_EQ(line.ranges[0].begin, 8U);
    DisplayList tinted = drawn(Text(text).tint(runRed), {std::nullopt, std::nullopt});
    EXPECT_EQ(std::get<Color>(tinted.all<TextItem>()[0]->ranges[0].paint), runRed);
}

TEST(AttributedTextDrawing, ALineCutShortKeepsItsPiecesAndEndsInTheEllipsis)
{
    AttributedText text = attributed({{"Heading", {.intents = {.strong = true}}}, {" and a long tail of words", {}}});
    DisplayList list = drawn(Text(text).lineLimit(1), {charactersWide(12), std::nullopt});
    auto items = list.all<TextItem>();
    // The ellipsis is a piece of its own in the text's font, measured as it was laid out.
    ASSERT_EQ(items.size(), 3U);
    EXPECT_EQ(items[0]->text, "Heading");
    EXPECT_EQ(items[0]->font.weight, Font::Weight::semibold);
    EXPECT_EQ(items[1]->text, " and");
    EXPECT_EQ(items[2]->text, "…");
    EXPECT_EQ(items[2]->font, Font{});
    EXPECT_NEAR(items[2]->origin.x, items[1]->origin.x + items[1]->width, 1e-9);
    EXPECT_LE(items[2]->origin.x + items[2]->width, charactersWide(12) + 1e-9);
}

} // namespace
} // namespace tavlo::ui
