// The text and Markdown cards with the fixed-advance measurer: the three presentations and their
// styles, the overflow estimate that switches the bottom fade, lines kept to 240 characters,
// direction by the first letter except for columns, and the Markdown card's fallback.
#include "TavloPreviews/CardTesting.h"

#include "TavloPreviews/MarkdownCard.h"
#include "TavloPreviews/TextCard.h"

#include "TavloDesign/TavloFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::cardEnvironment;
using testing::metricsOf;
using testing::repeated;
using testing::sampleSummary;

// Without the flag the descriptor carries no analysis, which is the state in which the Markdown
// card falls back to the text card.
ClipDescriptor textClip(std::string text, std::optional<Facet> facet = std::nullopt, bool analysed = false)
{
    ClipSummary summary = sampleSummary(ContentKind::text, std::move(text), std::move(facet));
    return ClipDescriptor(summary, std::nullopt, analysed ? std::optional(ClipAnalysis::analyze(summary)) : std::nullopt);
}

// The font every text of a card is drawn in, and whether the card fades (a mask).
struct DrawnCard {
    std::vector<ui::Font> fonts;
    std::size_t masks = 0;
};

// The density sets only the environment. The card has already been built with its metrics, so a
// caller must pass the density those metrics came from.
DrawnCard drawnCard(const ui::View& card, ClipCardDensity density = ClipCardDensity::comfortable)
{
    const ui::DisplayList list = ui::drawn(card, {400, 400}, cardEnvironment(density));
    DrawnCard drawn{.masks = list.all<ui::MaskItem>().size()};
    for (const ui::TextItem* item : list.all<ui::TextItem>())
        drawn.fonts.push_back(item->font);
    return drawn;
}

TEST(TextCard, TheOverflowEstimateCountsLinesAndBytes)
{
    const CardMetrics comfortable = metricsOf(ClipCardDensity::comfortable);
    const CardMetrics compact = metricsOf(ClipCardDensity::compact);
    EXPECT_EQ(TextCard::innerWidth(comfortable), 184);
    EXPECT_EQ(TextCard::innerWidth(compact), 156);
    // The estimate works on bytes, not on measured widths. On a comfortable card the limit is 8 *
    // 30 = 240, and 48 * 5 + 1 = 241 is over it; on a compact card it is 4 * 28 = 112. The nine
    // short lines are far below the byte limit and overflow by their number alone. The 121
    // Cyrillic letters take two bytes each, 242 in all, and so overflow although they are few.
    const struct {
        std::string name;
        std::string text;
        // This is a reference, so the two metrics above must outlive the table.
        const CardMetrics& metrics;
        bool overflows;
    } cases[] = {
        {"240 bytes fill 8 lines of 30", repeated("word ", 47) + "word", comfortable, false},
        {"241 bytes do not", repeated("word ", 48) + "w", comfortable, true},
        {"112 bytes fill 4 compact lines of 28", repeated("word ", 22) + "wo", compact, false},
        {"113 bytes do not", repeated("word ", 22) + "wor", compact, true},
        {"more lines than shown always fade", repeated("a\n", 8) + "a", comfortable, true},
        {"non-Latin letters count their bytes", repeated("\u0436", 121), comfortable, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const ClipDescriptor descriptor = textClip(test.text);
        EXPECT_EQ(TextCard::overflows(descriptor.facts(), test.metrics, TextCard::runningStyle(test.metrics)), test.overflows);
        const bool isCompact = test.metrics.isCompact;
        // The drawn card has to agree with the estimate: one mask when it overflows and none when
        // it does not. The density is derived from the metrics to keep the two in step.
        EXPECT_EQ(drawnCard(TextCard{descriptor, test.metrics}, isCompact ? ClipCardDensity::compact : ClipCardDensity::comfortable).masks,
                  test.overflows ? 1U : 0U);
    }
}

TEST(TextCard, ShortColumnsAndRunningTextEachTakeTheirStyle)
{
    const std::string columns = "name  age\nAda  36\nAlan  41";
    // Columns need a wider gap than one space and at least three lines. They always carry a mask
    // here, even though this text is short enough to fit. Being brief is not enough to be set as
    // short text: "name age\nAda 36\nAlan 41" has just 23 characters and is still running text.
    // The case with two lines is made long so that it is not taken for short text.
    const struct {
        std::string name;
        std::string text;
        ClipCardDensity density;
        ui::Font font;
        std::size_t masks;
    } cases[] = {
        {"short text, large", "Hello there", ClipCardDensity::comfortable, TavloFont::shortText.font(TavloTextScale::medium), 0},
        {"short text in the gallery's serif, even compact", "Hello there", ClipCardDensity::gallery,
         TavloFont::shortTextGallery.font(TavloTextScale::medium), 0},
        {"columns monospaced, fading at the right", columns, ClipCardDensity::comfortable, TavloFont::monoCard.font(TavloTextScale::medium),
         1},
        {"columns on a compact card", columns, ClipCardDensity::compact, TavloFont::monoSmall.font(TavloTextScale::medium), 1},
        {"single spaces are running text", "name age\nAda 36\nAlan 41", ClipCardDensity::comfortable,
         TavloFont::cardBody.font(TavloTextScale::medium), 0},
        {"two lines are never columns", "name  age\nAda  36 and a lot more words to be long enough", ClipCardDensity::compact,
         TavloFont::compactBody.font(TavloTextScale::medium), 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const DrawnCard drawn = drawnCard(TextCard{textClip(test.text), metricsOf(test.density)}, test.density);
        // Without a text the loop below would compare nothing and pass.
        ASSERT_FALSE(drawn.fonts.empty());
        for (const ui::Font& font : drawn.fonts)
            EXPECT_EQ(font, test.font);
        EXPECT_EQ(drawn.masks, test.masks);
    }
    // A short text takes at most 3 lines, centred; 2 on compact cards.
    const ui::LayoutDump dump =
        ui::layOut(TextCard{textClip("Hi"), metricsOf(ClipCardDensity::comfortable)}, {400, 400}, cardEnvironment());
    const ui::LayoutDump::Node* text = testing::textNode(dump, "Hi");
    ASSERT_NE(text, nullptr);
    // The text is centred in the card, not in the 400 points proposed: 12 points of inset and half
    // of the 184-point inner width make 104.
    EXPECT_NEAR(text->frame.minX() + text->frame.width() / 2, 104, 1e-9);
}

TEST(TextCard, LinesAreCutTo240CharactersAndColumnsStayLeftToRight)
{
    // The limit of 3 counts empty lines, so the third line is the empty one, the result ends in a
    // line feed and "c" is dropped. The 300 letters are cut to 240 without affecting the lines
    // after them.
    EXPECT_EQ(TextCard::lines(std::string(300, 'a') + "\nb\n\nc", 3, 240), std::string(240, 'a') + "\nb\n");
    // Every kind of break comes out as a plain line feed, and fewer lines than the limit are not
    // padded.
    EXPECT_EQ(TextCard::lines("one\r\ntwo\u2028three", 8, 240), "one\ntwo\nthree");

    // Tabs separate these columns, and there are three lines, so the text counts as a table
    // although each line begins with a Hebrew letter.
    const std::string hebrewColumns = "\u05e9\u05dd\t\u05d2\u05d9\u05dc\n\u05d0\u05d1\u05d2\u05d3\t1\n\u05d2\u05d3\t2";
    const std::string hebrewText =
        "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd \u05d6\u05d4 \u05d8\u05e7\u05e1\u05d8 \u05d0\u05e8\u05d5\u05da";
    const struct {
        std::string name;
        std::string text;
        bool startsAtTheLeft;
    } cases[] = {
        {"a right-to-left table stays left to right", hebrewColumns, true},
        {"right-to-left running text starts at the right", hebrewText + "\n\u05e9\u05dc\u05d5\u05dd", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const ui::LayoutDump dump =
            ui::layOut(TextCard{textClip(test.text), metricsOf(ClipCardDensity::comfortable)}, {400, 400}, cardEnvironment());
        const std::vector<const ui::LayoutDump::Node*> texts = testing::nodesOf(dump, "Text");
        ASSERT_EQ(texts.size(), 1U);
        // Lines line up at the leading edge of the text: the left, or the right in a right-to-left
        // paragraph.
        const ui::Rect& frame = texts.front()->frame;
        // The last line is the short one in both texts. Only a line narrower than the frame shows
        // which edge the lines are set against.
        const ui::Rect& shortLine = texts.front()->text->lines.back();
        if (test.startsAtTheLeft) {
            EXPECT_NEAR(shortLine.minX(), frame.minX(), 1e-9);
        } else {
            EXPECT_NEAR(shortLine.maxX(), frame.maxX(), 1e-9);
            // A line as wide as the frame would touch the right edge in either direction, so this
            // makes sure that there is room left over.
            EXPECT_GT(shortLine.minX(), frame.minX());
        }
    }
}

TEST(MarkdownCard, DrawsTheRenderedTextOrIsTheTextCard)
{
    const std::string markdown = "# Title\nSome **bold** and *soft* words\n- an item";
    const ClipDescriptor bare = textClip(markdown, Facet{FacetKind::markdown, ""});
    const CardMetrics metrics = metricsOf(ClipCardDensity::comfortable);
    // The whole layout dumps are compared, so without an analysis the card must match the text
    // card in structure and frames, not just in words.
    EXPECT_EQ(ui::layOut(MarkdownCard{bare, metrics}, {400, 400}, cardEnvironment()).text(),
              ui::layOut(TextCard{bare, metrics}, {400, 400}, cardEnvironment()).text());

    const ClipDescriptor analysed = textClip(markdown, Facet{FacetKind::markdown, ""}, true);
    const ui::DisplayList list = ui::drawn(MarkdownCard{analysed, metrics}, {400, 400}, cardEnvironment());
    // The pieces are collected only for the failure message, to show how the text was split.
    std::vector<std::string> pieces;
    bool semibold = false;
    for (const ui::TextItem* item : list.all<ui::TextItem>()) {
        pieces.push_back(item->text);
        // "bold" must be drawn as an item of its own, without its asterisks, and in semibold;
        // either one alone is not enough.
        semibold = semibold || (item->text == "bold" && item->font.weight == ui::Font::Weight::semibold);
    }
    EXPECT_TRUE(semibold) << ::testing::PrintToString(pieces);
    // Emphasis is slanted.
    EXPECT_EQ(list.all<ui::TransformItem>().size(), 1U);
}

} // namespace
} // namespace tavlo
