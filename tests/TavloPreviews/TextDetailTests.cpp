// The text detail with the fixed-advance measurer: segmenting, line orientation, highlighting,
// the Markdown rendition, the truncation notice and the direction of each row.
#include "CardTesting.h"
#include "PreviewsTesting.h"

#include "TavloPreviews/ClipDetailBody.h"
#include "TavloPreviews/CodeDetail.h"
#include "TavloPreviews/TextDetail.h"

#include "TavloDesign/TavloEnvironment.h"

#include "Platform/Text/Characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::cardEnvironment;
using testing::repeated;
using testing::sampleSummary;

std::vector<std::size_t> lengthsOf(const std::vector<std::string>& segments)
{
    std::vector<std::size_t> lengths;
    for (const std::string& segment : segments)
        lengths.push_back(characterCount(segment));
    return lengths;
}

std::string words(std::size_t length)
{
    std::string text;
    while (text.size() < length)
        text += text.size() % 10 == 9 ? ' ' : 'w';
    return text;
}

TEST(TextDetail, CutsTheTextIntoSegmentsOfAtMost240Characters)
{
    const std::string hundred(100, 'x');
    const struct {
        std::string name;
        std::string text;
        std::vector<std::size_t> lengths;
    } cases[] = {
        {"the empty text is one empty segment", "", {0}},
        {"240 characters on one line", std::string(240, 'a'), {240}},
        {"241 characters are cut", std::string(241, 'a'), {240, 1}},
        {"500 characters without spaces", std::string(500, 'a'), {240, 240, 20}},
        {"three lines of 100: two joined, then the third", hundred + "\n" + hundred + "\n" + hundred, {201, 100}},
        {"characters, not bytes", repeated("\u00e9", 240), {240}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(lengthsOf(TextDetail::segments(test.text, TextDetail::segmentLength)), test.lengths);
    }
    // With spaces a long line is cut after the last space of each window, the space ending the
    // earlier piece.
    const std::string spaced = words(500);
    const auto pieces = TextDetail::segments(spaced, TextDetail::segmentLength);
    ASSERT_EQ(pieces.size(), 3U);
    EXPECT_EQ(pieces[0].back(), ' ');
    EXPECT_EQ(pieces[0].size(), 240U);
    EXPECT_EQ(pieces[0] + pieces[1] + pieces[2], spaced);
}

TEST(TextDetail, MarksMatchesWithinEachSegmentAndBoldOnlyUnderIncreasedContrast)
{
    const ui::Color highlight{1, 1, 0, 1};
    const ui::AttributedText plain = TextDetail::highlightedText("Find the needle here", {"needle"}, highlight, false);
    ASSERT_EQ(plain.runs.size(), 3U);
    EXPECT_EQ(plain.pieces()[1].first, "needle");
    EXPECT_EQ(plain.runs[1].attributes.background, highlight);
    EXPECT_FALSE(plain.runs[1].attributes.intents.strong);
    EXPECT_TRUE(TextDetail::highlightedText("Find the needle here", {"needle"}, highlight, true).runs[1].attributes.intents.strong);
    // Terms that occur nowhere, or only an empty term, leave the text plain.
    EXPECT_EQ(TextDetail::highlightedText("nothing", {"absent"}, highlight, false).runs.size(), 1U);
    EXPECT_EQ(TextDetail::highlightedText("nothing", {""}, highlight, false).runs.size(), 1U);

    // A match that would run across two segments is found in neither.
    const std::string text = std::string(235, 'a') + " needle";
    const auto segments = TextDetail::segments(text, TextDetail::segmentLength);
    ASSERT_EQ(segments.size(), 2U);
    for (const std::string& segment : segments)
        EXPECT_EQ(TextDetail::highlightedText(segment, {"needle"}, highlight, false).runs.size(), 1U);

    // Through the view: the search terms of the environment, bold under forced contrast.
    const ClipDescriptor descriptor(sampleSummary(ContentKind::text, "Find the needle here"), std::nullopt, std::optional<ClipAnalysis>());
    for (const bool increased : {false, true}) {
        const ui::LayoutDump dump = ui::layOut(TextDetail{descriptor}, {640, 400},
                                               cardEnvironment()
                                                   .with(previews::env::clipPreviewMatchTerms, std::vector<std::string>{"needle"})
                                                   .with(env::tavloForcesIncreasedContrast, increased));
        EXPECT_EQ(testing::textsOf(dump), std::vector<std::string>{"Find the needle here"});
    }
}

TEST(TextDetail, SetsColumnsInMonospaceAndReadsEachRowInItsOwnDirection)
{
    EXPECT_FALSE(TextDetail::isLineOriented(TextFacts("a  b\nc  d", 0, 4096)));
    EXPECT_TRUE(TextDetail::isLineOriented(TextFacts("a  b\nc  d\ne  f", 0, 4096)));

    // A Hebrew segment after a Latin one lays out right to left on its own row.
    const std::string latin = words(235);
    const std::string hebrew = "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd";
    const ClipDescriptor mixed(sampleSummary(ContentKind::text, latin + "\n" + hebrew), std::nullopt, std::optional<ClipAnalysis>());
    const ui::LayoutDump dump = ui::layOut(TextDetail{mixed}, {640, 400}, cardEnvironment());
    const auto rows = testing::nodesOf(dump, "Text");
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[1]->text->text, hebrew);
    // The Latin row starts at the well's leading inset; the short Hebrew row ends at its trailing one.
    EXPECT_NEAR(rows[0]->frame.minX(), 12, 1e-9);
    EXPECT_LT(rows[0]->frame.minX(), rows[1]->frame.minX());
    EXPECT_NEAR(rows[1]->frame.maxX(), 640 - 12, 1e-9);
}

TEST(TextDetail, ShowsTheMarkdownRenditionAndTheNoticeOfACutClip)
{
    const ClipSummary markdown = sampleSummary(ContentKind::text, "## Notes\n\n- one", Facet{FacetKind::markdown, ""});
    const ClipDescriptor plain(markdown, std::nullopt, std::optional<ClipAnalysis>());
    const ClipDescriptor rendered(markdown, std::nullopt, std::optional(ClipAnalysis::analyze(markdown)));
    const auto search = cardEnvironment().with(previews::env::clipPreviewMatchTerms, std::vector<std::string>{"one"});
    EXPECT_EQ(testing::textsOf(ui::layOut(TextDetail{plain}, {640, 400}, search)), std::vector<std::string>{"## Notes\n\n- one"});
    const auto renderedTexts = testing::textsOf(ui::layOut(TextDetail{rendered}, {640, 400}, search));
    ASSERT_EQ(renderedTexts.size(), 1U);
    EXPECT_EQ(renderedTexts.front().find("##"), std::string::npos);

    // A zero-byte clip whose text was cut still shows the notice.
    ClipSummary cut = sampleSummary(ContentKind::text, std::string(5000, 'z'));
    cut.byteSize = 0;
    const ClipDescriptor cutDescriptor(cut, std::nullopt, std::optional<ClipAnalysis>());
    ASSERT_FALSE(cutDescriptor.facts().isComplete);
    // Laid out whole, so that the notice under the last segment is built.
    const auto texts = testing::textsOf(
        ui::layOut(TextDetail{cutDescriptor}, {640, 400}, cardEnvironment().with(previews::env::clipPreviewRendersStatically, true)));
    EXPECT_EQ(texts.back(), "Showing the first 4 kB of Zero kB");

    // A short text stored with rich text beside it is shown whole: no notice, whatever the size
    // of every format together.
    ClipSummary besideRichText = sampleSummary(ContentKind::text, "seventeen letters");
    besideRichText.byteSize = 143;
    const ClipDescriptor wholeDescriptor(besideRichText, std::nullopt, std::optional<ClipAnalysis>());
    EXPECT_TRUE(wholeDescriptor.facts().isComplete);
    EXPECT_EQ(testing::textsOf(ui::layOut(TextDetail{wholeDescriptor}, {640, 400},
                                          cardEnvironment().with(previews::env::clipPreviewRendersStatically, true))),
              std::vector<std::string>{"seventeen letters"});
}

TEST(TextDetail, BuildsOnlyTheRowsNearTheVisiblePartOfALongTextOrListing)
{
    std::string text;
    for (int line = 0; line < 200; ++line)
        text += "line " + std::to_string(line) + "\n";
    struct Case {
        const char* name;
        ui::View detail;
        std::size_t allRows;
    };
    const ClipSummary listing = sampleSummary(ContentKind::code, text);
    const Case cases[] = {
        {"text segments",
         TextDetail{
             ClipDescriptor(sampleSummary(ContentKind::text, std::string(20 * 239, 'x')), std::nullopt, std::optional<ClipAnalysis>())},
         17},
        {"code lines", ClipDetailBody::codeDetail(ClipDescriptor(listing, std::nullopt, std::optional<ClipAnalysis>())), 200},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto built = testing::textsOf(ui::layOut(testCase.detail, {640, 400}, cardEnvironment()));
        EXPECT_GT(built.size(), 0U);
        EXPECT_LT(built.size(), testCase.allRows) << "rows far below the well are not built";
    }
}

} // namespace
} // namespace tavlo
