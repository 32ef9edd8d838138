// Text: wrapping within a width, line limits and the offered height, truncation at the tail, in the
// middle and at the head, shrinking to a minimum scale, alignment of lines, tracking and line
// spacing, and attributes inherited from the environment.
#include "LayoutTesting.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace tavlo::ui {
namespace {

const LayoutDump::DrawnText& drawn(const LayoutDump& dump)
{
    return *dump.find("text").text;
}

TEST(TextLayout, OneLineCutAtTheTailEndsInAnEllipsisAndFits)
{
    for (double width : {100.0, 61.0, 8.0}) {
        SCOPED_TRACE(width);
        LayoutDump dump = layOut(Text("The quick brown fox jumps").lineLimit(1).testTag("text"), {width, std::nullopt});
        EXPECT_TRUE(drawn(dump).text.ends_with("…")) << drawn(dump).text;
        EXPECT_TRUE(drawn(dump).truncated);
        EXPECT_EQ(drawn(dump).lineCount, 1U);
        EXPECT_LE(dump.root().frame.width(), width);
    }
    // White space before the ellipsis is dropped: "The quick " becomes "The quick…".
    EXPECT_EQ(drawn(layOut(Text("The quick brown fox jumps").lineLimit(1).testTag("text"), {charactersWide(11), std::nullopt})).text,
              "The quick…");
    // A text that fits is drawn whole.
    LayoutDump whole = layOut(Text("The quick brown fox jumps").lineLimit(1).testTag("text"), {300, std::nullopt});
    EXPECT_EQ(drawn(whole).text, "The quick brown fox jumps");
    EXPECT_FALSE(drawn(whole).truncated);
}

TEST(TextLayout, MiddleAndHeadTruncationKeepTheEnds)
{
    // 200 characters in 160 points: 19 of them and the ellipsis fit, 10 from the start and 9 from the end.
    std::string long200 = "start" + std::string(190, 'x') + "close";
    LayoutDump middle = layOut(Text(long200).lineLimit(1).truncationMode(TruncationMode::middle).testTag("text"), {160, std::nullopt});
    EXPECT_EQ(drawn(middle).text, "startxxxxx…xxxxclose");
    EXPECT_TRUE(drawn(middle).truncated);
    EXPECT_LE(middle.root().frame.width(), 160);

    // A megabyte in one paragraph keeps its ends the same way.
    std::string huge = "start" + std::string(1 << 20, 'x') + "close";
    EXPECT_EQ(drawn(layOut(Text(huge).lineLimit(1).truncationMode(TruncationMode::middle).testTag("text"), {160, std::nullopt})).text,
              "startxxxxx…xxxxclose");

    LayoutDump head = layOut(Text("/home/someone/Documents/report.pdf").lineLimit(1).truncationMode(TruncationMode::head).testTag("text"),
                             {charactersWide(14), std::nullopt});
    EXPECT_EQ(drawn(head).text, "…ts/report.pdf");
    EXPECT_TRUE(drawn(head).truncated);
}

TEST(TextLayout, UnlimitedLinesWrapAndGrowWithoutTruncation)
{
    std::string paragraph =
        "Copy anything in any application and it lands here, ready to paste again. Search by words, by application or by kind.";
    LayoutDump dump = layOut(Text(paragraph).testTag("text"), {320, std::nullopt});
    const auto& text = drawn(dump);

    EXPECT_FALSE(text.truncated);
    EXPECT_EQ(text.lineCount, 3U);
    EXPECT_NEAR(dump.root().frame.height(), 3 * defaultLineHeight, 1e-9);
    for (const Rect& line : text.lines)
        EXPECT_LE(line.width(), 320);
    // Lines break between words, and the spaces at the breaks are not drawn.
    std::string rejoined = text.text;
    std::replace(rejoined.begin(), rejoined.end(), '\n', ' ');
    EXPECT_EQ(rejoined, paragraph);
    // A word wider than the line is cut between characters.
    LayoutDump word = layOut(Text("abcdefghijklmnopqrstuvwxyz").testTag("text"), {charactersWide(10), std::nullopt});
    EXPECT_EQ(drawn(word).text, "abcdefghij\nklmnopqrst\nuvwxyz");
    // Line breaks in the text start new lines, and without a width each paragraph is one line.
    EXPECT_EQ(drawn(layOut(Text("First line\nSecond line").testTag("text"), {})).text, "First line\nSecond line");
}

TEST(TextLayout, LinesAreLimitedByTheLineLimitAndTheOfferedHeight)
{
    std::string sentence = "one two three four five six seven eight nine ten";
    struct Case {
        const char* name;
        View text;
        std::optional<double> height;
        std::string drawn;
    };
    const Case cases[] = {
        {"two lines", Text(sentence).lineLimit(2), std::nullopt, "one two three\nfour five si…"},
        {"height for two lines", Text(sentence), 2.5 * defaultLineHeight, "one two three\nfour five si…"},
        {"height below one line", Text(sentence), 5, "one two thre…"},
        // The tail keeps to the first paragraph of what is cut off.
        {"paragraphs", Text("Ready\nto paste").lineLimit(1), std::nullopt, "Ready…"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LayoutDump dump = layOut(testCase.text.testTag("text"), {charactersWide(13), testCase.height});
        EXPECT_EQ(drawn(dump).text, testCase.drawn);
        EXPECT_TRUE(drawn(dump).truncated);
    }
}

TEST(TextLayout, AMinimumScaleFactorShrinksTheFontBeforeTruncating)
{
    struct Case {
        const char* name;
        double width;
        double minimumHeight;
        double maximumHeight;
        bool truncated;
    };
    const Case cases[] = {
        // 78 points of text in 70: the font shrinks to about 0.9 and the text stays whole.
        {"shrinks", 70, defaultLineHeight * 0.89, defaultLineHeight * 0.9, false},
        // In 50 points it would need 0.64: it stops at 0.8 and is cut short there.
        {"stops at the minimum", 50, defaultLineHeight * 0.8, defaultLineHeight * 0.8, true},
        // In 100 points it fits at full size.
        {"fits", 100, defaultLineHeight, defaultLineHeight, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LayoutDump dump = layOut(Text("abcdefghij").lineLimit(1).minimumScaleFactor(0.8).testTag("text"), {testCase.width, std::nullopt});
        EXPECT_GE(dump.root().frame.height(), testCase.minimumHeight - 1e-9);
        EXPECT_LE(dump.root().frame.height(), testCase.maximumHeight + 1e-9);
        EXPECT_LE(dump.root().frame.width(), testCase.width);
        EXPECT_EQ(drawn(dump).truncated, testCase.truncated);
        EXPECT_EQ(drawn(dump).text.starts_with("abcdefghij"), !testCase.truncated);
    }
}

TEST(TextLayout, LinesAlignWithinTheTextAndTakeTrackingAndLineSpacing)
{
    struct Case {
        const char* name;
        TextAlignment alignment;
        double shortLineX;
    };
    const Case cases[] = {
        {"leading", TextAlignment::leading, 0},
        {"center", TextAlignment::center, charactersWide(1)},
        {"trailing", TextAlignment::trailing, charactersWide(2)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LayoutDump dump = layOut(Text("Nothing yet\nCopy text").multilineTextAlignment(testCase.alignment).testTag("text"), {});
        EXPECT_NEAR(drawn(dump).lines[1].minX(), testCase.shortLineX, 1e-9);
        EXPECT_NEAR(dump.root().frame.width(), charactersWide(11), 1e-9);
    }

    LayoutDump spaced = layOut(Text("ab\ncd").tracking(2).lineSpacing(4).testTag("text"), {});
    expectFrame(spaced.root(), {{0, 0}, {2 * (7.8 + 2), 2 * defaultLineHeight + 4}});
    EXPECT_NEAR(drawn(spaced).lines[1].minY(), defaultLineHeight + 4, 1e-9);
}

TEST(TextLayout, AttributesSetAboveReachEveryTextAndRunsAreOneText)
{
    LayoutDump dump =
        layOut(VStack({Text("Title").testTag("title"), Text({{"Ctrl", Color{0.5, 0.5, 0.5}}, {"+K", std::nullopt}}).testTag("keys")})
                   .font(Font::system(20, Font::Weight::semibold)),
               {});
    expectFrame(dump.find("title"), {{(20 * 0.6 * 6 - 20 * 0.6 * 5) / 2, 0}, {20 * 0.6 * 5, 24}});
    EXPECT_EQ(dump.find("keys").text->text, "Ctrl+K");
    EXPECT_NEAR(dump.find("keys").frame.width(), 20 * 0.6 * 6, 1e-9);
}

// A stack probes a text at its smallest width, where one character is cut to an ellipsis exactly
// as wide as the character: the text placed at that width still shows its character.
TEST(TextLayout, AOneCharacterTextInAStackIsNotMistakenForItsEllipsis)
{
    for (const char* text : {"x", "|"}) {
        SCOPED_TRACE(text);
        LayoutDump dump = layOut(HStack({.spacing = 4}, {Rectangle().frame(FixedFrame{12, 12}), Text(text).lineLimit(1).testTag("text")})
                                     .frame(FixedFrame{.height = 16}),
                                 {});
        EXPECT_EQ(dump.find("text").text->text, text);
        EXPECT_FALSE(dump.find("text").text->truncated);
    }
}

TEST(TextLayout, AnEmptyTextIsEmpty)
{
    LayoutDump dump = layOut(Text("").testTag("text"), {100, 100});
    expectFrame(dump.root(), {{0, 0}, {0, 0}});
    EXPECT_EQ(drawn(dump).lineCount, 0U);
}

} // namespace
} // namespace tavlo::ui
