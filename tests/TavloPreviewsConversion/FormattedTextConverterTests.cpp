// Formatted text conversion of RTF and HTML, under the offscreen Qt application: the cut and the
// lengths, headings against the dominant size, emphasis, lines and links, no resource loaded, and
// the captures of real programs.
#include "TavloPreviews/FormattedTextConverter.h"

#include "Platform/UI/Text/ImportedRichText.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UITestSupport/QtTestApplication.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

namespace tavlo {
namespace {

using Attributes = ui::AttributedText::Attributes;

// Feeds small RTF and HTML sources to the converter and checks the text, source length, truncation
// flag and style runs that come back. One helper wraps an RTF body in a minimal document, another
// looks up the style of a piece of the result, so tests name words instead of offsets. The fixture
// readies the Qt application before each test body. Trimming and the size tally are also tested
// directly, on hand-built rich text. The last two tests work with files: a style sheet in a
// temporary folder and stored captures.
class FormattedTextConverterTests : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureQtApplication(); }
};

// RTF gives font sizes in half-points, so \fs24 makes 12 points the base size that the heading
// test measures against. The outer braces close the document, so a body must keep its own braces
// balanced.
std::string rtf(std::string_view body)
{
    return "{\\rtf1\\ansi\\fs24 " + std::string(body) + "}";
}

// The attributes of the run that holds `piece`.
std::optional<Attributes> attributesAt(const ui::AttributedText& text, std::string_view piece)
{
    // This is a byte offset of the first match, so a piece that occurs more than once reports the
    // style of its first place.
    const std::size_t position = text.text.find(piece);
    if (position == std::string::npos)
        return std::nullopt;
    std::size_t offset = 0;
    for (const auto& run : text.runs) {
        // offset is the sum of the lengths of the runs already passed, so the first run ending
        // beyond position holds the piece's start. With runs of 4 and 6, position 4 fails 4 < 4,
        // then passes 4 < 10 in the second run.
        if (position < offset + run.length)
            return run.attributes;
        offset += run.length;
    }
    return std::nullopt;
}

TEST_F(FormattedTextConverterTests, ConvertsOnlyRTFAndHTMLAndCountsTheSource)
{
    // The type decides, not the content: valid RTF under a plain text type is still refused.
    EXPECT_FALSE(FormattedTextConverter::convert("public.utf8-plain-text", rtf("text")));
    EXPECT_FALSE(FormattedTextConverter::convert("public.rtf", "plain text, not RTF"));

    struct Case {
        std::string rtf;
        std::int64_t sourceLength;
        bool isTruncated;
        std::size_t textLength;
    };
    // The source length is counted before the cut at 20,000 and before trailing breaks are
    // trimmed: "end" and four breaks make 7, yet only 3 remain, and trimming alone does not set
    // isTruncated. The emoji is a surrogate pair, so 19,999 + 2 = 20,001 units; a cut at 20,000
    // would fall inside it and moves back to 19,999.
    const std::vector<Case> cases{
        {rtf(std::string(25'000, 'a')), 25'000, true, 20'000},
        {rtf(std::string(20'000, 'a')), 20'000, false, 20'000},
        {rtf("end\\par\\par\\line\\par"), 7, false, 3},
        {rtf(""), 0, false, 0},
        {rtf(std::string(19'999, 'a') + "\\u55357?\\u56832?"), 20'001, true, 19'999}, // the emoji would be split
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rtf.substr(0, 40));
        const auto result = FormattedTextConverter::convert("public.rtf", test.rtf);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->sourceLength, test.sourceLength);
        EXPECT_EQ(result->isTruncated, test.isTruncated);
        // size() counts bytes, which equals the number of characters here because the texts that
        // remain are plain ASCII.
        EXPECT_EQ(result->text.text.size(), test.textLength);
    }
}

TEST_F(FormattedTextConverterTests, LargerTextBecomesHeadingsAgainstTheDominantSize)
{
    // Two bodies of 200 letters at 12 points outweigh the few larger words, which makes 12 the
    // dominant size.
    const std::string body = std::string(200, 'b');
    const auto result = FormattedTextConverter::convert(
        "public.rtf", rtf(body + "\\par\\fs40 Twenty\\par\\fs30 Fifteen\\par\\fs28 Fourteen\\par\\fs24 " + body));
    ASSERT_TRUE(result);
    // The heading font is not the source's size: 20 points against 12 becomes 17. The 15 point
    // line still counts as a heading, the 14 point line no longer does.
    EXPECT_EQ(attributesAt(result->text, "Twenty")->font, ui::Font::system(17, ui::Font::Weight::semibold));
    EXPECT_EQ(attributesAt(result->text, "Fifteen")->font, ui::Font::system(15, ui::Font::Weight::semibold));
    EXPECT_EQ(attributesAt(result->text, "Fourteen")->font, std::nullopt);
    EXPECT_EQ(attributesAt(result->text, "bbb")->font, std::nullopt);
}

TEST_F(FormattedTextConverterTests, CarriesEmphasisLinesAndLinks)
{
    const auto result =
        FormattedTextConverter::convert("public.rtf",
                                        rtf("{\\b Bold}{\\i Italic}{\\b\\i Both}{\\ul Under}{\\ul0 NotUnder}{\\uldb Double\\ulnone Plain}"
                                            "{\\ulwave Wave\\plain Reset}{\\ulc1 Coloured}{\\strike Struck}"
                                            "{\\field{\\*\\fldinst HYPERLINK \"https://example.com/a\"}{\\fldrslt Site}}"
                                            "{\\field{\\*\\fldinst HYPERLINK \"not a link\"}{\\fldrslt Broken}}"));
    ASSERT_TRUE(result);
    const ui::AttributedText& text = result->text;
    EXPECT_TRUE(attributesAt(text, "Bold")->intents.strong);
    EXPECT_FALSE(attributesAt(text, "Bold")->intents.emphasis);
    EXPECT_TRUE(attributesAt(text, "Italic")->intents.emphasis);
    EXPECT_EQ(attributesAt(text, "Both")->intents, (ui::AttributedText::Intents{true, true, false, false}));
    // Double and wavy underlines are reduced to the single style.
    for (const std::string_view underlined : {"Under", "Double", "Wave"})
        EXPECT_EQ(attributesAt(text, underlined)->underline, ui::AttributedText::Underline::single) << underlined;
    for (const std::string_view plain : {"NotUnder", "Plain", "Reset", "Coloured"})
        EXPECT_EQ(attributesAt(text, plain)->underline, ui::AttributedText::Underline::none) << plain;
    EXPECT_TRUE(attributesAt(text, "Struck")->strikethrough);
    EXPECT_EQ(attributesAt(text, "Site")->link, "https://example.com/a");
    EXPECT_EQ(attributesAt(text, "Broken")->link, std::nullopt);
}

TEST_F(FormattedTextConverterTests, TrimsTrailingLineBreaksAndTalliesSizes)
{
    ui::ImportedRichText text;
    text.append("Body text", {.pointSize = 12});
    text.append("Big", {.pointSize = 20});
    text.append("\n\r\u2028\n", {});
    EXPECT_EQ(FormattedTextConverter::trimmingTrailingNewlines(text).text, "Body textBig");
    // Sizes are weighed by the amount of text, not by the largest: 9 characters at 12 points beat
    // 3 at 20.
    EXPECT_EQ(FormattedTextConverter::dominantFontSize(text), 12);

    ui::ImportedRichText unsized;
    unsized.append("no sizes at all", {});
    // Without any point size there is no dominant one, and the answer is 0.
    EXPECT_EQ(FormattedTextConverter::dominantFontSize(unsized), 0);
    ui::ImportedRichText tie;
    // Two characters each: on equal weight 14 is chosen over 10.
    tie.append("ab", {.pointSize = 14});
    tie.append("cd", {.pointSize = 10});
    EXPECT_EQ(FormattedTextConverter::dominantFontSize(tie), 14);
    ui::ImportedRichText allBreaks;
    // Trimming must stop at the start of the text when nothing but breaks is there.
    allBreaks.append("\n\n", {});
    EXPECT_EQ(FormattedTextConverter::trimmingTrailingNewlines(allBreaks).text, "");
}

TEST_F(FormattedTextConverterTests, HTMLLoadsNoResources)
{
    // Were the style sheet loaded, the paragraph would be bold and underlined.
    const testing::TemporaryDirectory folder;
    // The temporary stream closes at the end of this statement, so the sheet is fully written
    // before the conversion could look for it.
    std::ofstream(folder / "style.css") << "p { font-weight: bold; text-decoration: underline }";
    const std::string html = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"file://" + (folder / "style.css").string()
        + "\"></head><body><p>text</p></body></html>";
    const auto result = FormattedTextConverter::convert("public.html", html);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text.text, "text");
    // Comparing with default attributes covers every style at once, not just the two that the
    // sheet sets.
    EXPECT_EQ(attributesAt(result->text, "text"), Attributes{});
}

// The captures of ../fixtures (a browser's, a word processor's HTML and RTF of one document): a
// heading, bold and italic words, a list, a table and a link whose address holds a dotless i.
TEST_F(FormattedTextConverterTests, CapturesOfRealProgramsKeepTheirStyles)
{
    struct Capture {
        std::string file;
        std::int64_t sourceLength;
    };
    // The lengths differ although the document is the same, so each capture has its own expected
    // count.
    const std::vector<Capture> captures{
        {"clipboard-html/chromium.html", 210},
        {"clipboard-html/firefox.html", 211},
        {"clipboard-html/libreoffice.html", 220},
        {"clipboard-rtf/libreoffice.rtf", 213},
    };
    // The heading is compared as a whole, so a stray underline or link on it would fail as well.
    Attributes heading;
    heading.intents.strong = true;
    heading.font = ui::Font::system(17, ui::Font::Weight::semibold);
    for (const Capture& capture : captures) {
        SCOPED_TRACE(capture.file);
        const std::string type = capture.file.ends_with(".rtf") ? "public.rtf" : "public.html";
        const auto result = FormattedTextConverter::convert(type, testing::readFixture(capture.file));
        ASSERT_TRUE(result);
        const ui::AttributedText& text = result->text;
        EXPECT_EQ(result->sourceLength, capture.sourceLength);
        EXPECT_FALSE(result->isTruncated);
        EXPECT_TRUE(text.text.starts_with("Haftalık Rapor\nBu hafta önemli ve acil"));
        EXPECT_EQ(attributesAt(text, "Haftalık"), heading);
        EXPECT_EQ(attributesAt(text, "önemli")->intents, (ui::AttributedText::Intents{true, false, false, false}));
        EXPECT_EQ(attributesAt(text, "acil")->intents, (ui::AttributedText::Intents{false, true, false, false}));
        EXPECT_EQ(attributesAt(text, "Bu hafta")->font, std::nullopt);
        // The dotless i is expected percent-encoded as its two UTF-8 bytes, C4 B1.
        EXPECT_EQ(attributesAt(text, "bağlantıya")->link, "https://example.com/rapor?y%C4%B1l=2024");
        // List numbers become part of the text, followed by a tab.
        EXPECT_NE(text.text.find("1.\tBirinci adım"), std::string::npos);
        EXPECT_NE(text.text.find("\tGröße prüfen"), std::string::npos);
        EXPECT_NE(text.text.find("Şehir"), std::string::npos);
        EXPECT_NE(text.text.find("\tKöln"), std::string::npos);
    }
}

} // namespace
} // namespace tavlo
