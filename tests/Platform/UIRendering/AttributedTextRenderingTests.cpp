// Attributed text with the real fonts at 2x: runs in fonts of their own lay out exactly as wide as
// the pieces drawn, their ink ends where the measured width ends, a semibold run carries more ink,
// and underlines and strikethroughs cross the gaps between words.
#include "UITestSupport/Rendering.h"

#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/ViewTree.h"
#include "Platform/Concurrency/ManualExecutor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tavlo::ui {
namespace {

using Attributes = AttributedText::Attributes;

AttributedText styledRuns(std::vector<std::pair<std::string, Attributes>> runs)
{
    AttributedText text;
    for (const auto& [piece, attributes] : runs)
        text.append(piece, attributes);
    return text;
}

int inkedPixels(const RasterImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += testing::isInked(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// The rows in which every pixel between `left` and `right` is inked.
std::vector<int> solidRows(const RasterImage& image, int left, int right)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        bool solid = true;
        for (int x = left; x <= right && solid; ++x)
            solid = testing::isInked(image.pixel(x, y), {255, 255, 255, 255}, 96);
        if (solid)
            rows.push_back(y);
    }
    return rows;
}

TEST(AttributedTextRendering, PiecesAreDrawnAsWideAsTheyWereLaidOut)
{
    const AttributedText text = styledRuns({{"let ", {.font = Font::system(13, Font::Weight::semibold, Font::Design::monospaced)}},
                                            {"total", {.intents = {.emphasis = true}}},
                                            {" = ", {}},
                                            {"sum", {.intents = {.strong = true}}},
                                            {"(values)", {.intents = {.code = true}}}});
    const View view = Text(text).font(Font::system(13)).fixedSize().testTag("text");
    ManualExecutor executor;
    ViewTree tree(view, executor, testing::testMeasurer());
    tree.layout({400, 40});
    const double laidOut = tree.dump().find("text").frame.width();
    double drawn = 0;
    const DisplayList list = tree.displayList();
    for (const TextItem* item : list.all<TextItem>())
        drawn += item->width;
    EXPECT_NEAR(drawn, laidOut, 0.01);
    // The last piece starts where the ones before it end.
    const auto items = list.all<TextItem>();
    EXPECT_NEAR(items.back()->origin.x + items.back()->width, items.front()->origin.x + laidOut, 0.01);

    const std::optional<testing::InkBounds> ink =
        testing::inkBounds(testing::renderView(Text(text).font(Font::system(13)).fixedSize().padding(EdgeInsets{.leading = 10}),
                                               {laidOut + 20, 30}, {.scale = 2, .background = testing::white}));
    ASSERT_TRUE(ink);
    // The closing parenthesis of the monospaced face keeps a wide bearing on its right.
    EXPECT_LE(ink->maxX, std::ceil((10 + laidOut) * 2));
    EXPECT_GE(ink->maxX, std::floor((10 + laidOut) * 2) - 8);
}

TEST(AttributedTextRendering, ASemiboldRunCarriesMoreInk)
{
    const RenderOptions options{.scale = 2, .background = testing::white};
    const int regular =
        inkedPixels(testing::renderView(Text(styledRuns({{"mmmm", {}}})).font(Font::system(16)).padding(4), {100, 30}, options));
    const Font semibold = Font::system(16, Font::Weight::semibold);
    const int heavy = inkedPixels(
        testing::renderView(Text(styledRuns({{"mmmm", {.font = semibold}}})).font(Font::system(16)).padding(4), {100, 30}, options));
    EXPECT_GT(heavy, regular * 11 / 10);
}

TEST(AttributedTextRendering, UnderlinesAndStrikethroughsCrossTheGaps)
{
    const RenderOptions options{.scale = 2, .background = testing::white};
    const std::string words = "i  i  i  i";
    const double width = testing::testMeasurer().advance(words, Font::system(20), 0);
    const int left = 2 * 10 + 4;
    const int right = static_cast<int>(2 * (10 + width)) - 4;
    const auto rows = [&](Attributes attributes) {
        return solidRows(
            testing::renderView(Text(styledRuns({{words, attributes}})).font(Font::system(20)).fixedSize().padding(10), {200, 50}, options),
            left, right);
    };
    EXPECT_TRUE(rows({}).empty());
    const std::vector<int> single = rows({.underline = AttributedText::Underline::single});
    const std::vector<int> thick = rows({.underline = AttributedText::Underline::thick});
    const std::vector<int> struck = rows({.strikethrough = true});
    ASSERT_FALSE(single.empty());
    ASSERT_FALSE(struck.empty());
    EXPECT_GT(thick.size(), single.size());
    // The underline lies below the strikethrough: under the baseline, the other through the letters.
    EXPECT_GT(single.front(), struck.back());

    // A colour of its own for the underline leaves the letters in the text's.
    const RasterImage coloured = testing::renderView(
        Text(styledRuns({{words, {.underline = AttributedText::Underline::single, .underlineColor = Color{1, 0, 0, 1}}}}))
            .font(Font::system(20))
            .fixedSize()
            .padding(10),
        {200, 50}, options);
    const std::vector<int> line = solidRows(coloured, left, right);
    ASSERT_FALSE(line.empty());
    const PixelColor underline = coloured.pixel((left + right) / 2, single[single.size() / 2]);
    EXPECT_GT(underline.red, 200);
    EXPECT_LT(underline.green, 60);
    bool blackLetters = false;
    for (int y = 0; y < line.front() && !blackLetters; ++y)
        for (int x = left; x <= right && !blackLetters; ++x) {
            const PixelColor pixel = coloured.pixel(x, y);
            blackLetters = pixel.red < 60 && pixel.green < 60 && pixel.blue < 60;
        }
    EXPECT_TRUE(blackLetters) << "the letters keep the text's colour";
}

} // namespace
} // namespace tavlo::ui
