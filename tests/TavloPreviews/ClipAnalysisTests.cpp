// The clip analysis: which clips are analysed and how, the code display text and the Markdown
// rendering.
#include "TavloPreviews/ClipAnalysis.h"

#include "Platform/Text/UTF8.h"
#include "PreviewsTesting.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::classifiedSummary;
using Attributes = ui::AttributedText::Attributes;

// Expected values come from the tokenizer itself, so the tests that use this check which text gets
// highlighted and in which language, not whether the tokens are right.
std::vector<SyntaxRun::Line> highlightedJSON(std::string_view text)
{
    return SyntaxRun::tokenize(codePoints(text), SyntaxLanguage::json, SyntaxRun::keywords(SyntaxLanguage::json));
}

const std::string tokenText = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ4In0.c2ln"; // {"alg":"HS256"} . {"sub":"x"}

TEST(ClipAnalysisTests, OnlyTheNineAnalysedKindsOfUnmaskedClipsAreAnalysed)
{
    struct Case {
        ContentKind kind;
        std::optional<Facet> facet;
        Sensitivity sensitivity;
        std::string text;
        // Whether the result differs from a default ClipAnalysis, which is what a clip that is
        // left alone yields.
        bool analysed;
    };
    // A sensitivity other than none stops the analysis whatever the kind. A jwt facet is not
    // enough by itself: "not.a.token" has three parts but still yields the empty analysis.
    const std::vector<Case> cases{
        {ContentKind::code, Facet{FacetKind::codeLanguage, "python"}, Sensitivity::none, "x = 1", true},
        {ContentKind::code, Facet{FacetKind::codeLanguage, "python"}, Sensitivity::sensitive, "x = 1", false},
        {ContentKind::json, std::nullopt, Sensitivity::concealed, "{}", false},
        {ContentKind::text, Facet{FacetKind::markdown, ""}, Sensitivity::oneTimeCode, "# a", false},
        {ContentKind::text, Facet{FacetKind::markdown, ""}, Sensitivity::none, "# a", true},
        {ContentKind::code, Facet{FacetKind::shellCommand, ""}, Sensitivity::none, "ls", true},
        {ContentKind::code, Facet{FacetKind::yaml, ""}, Sensitivity::none, "a: b", true},
        {ContentKind::code, Facet{FacetKind::xml, ""}, Sensitivity::none, "<a/>", true},
        {ContentKind::text, Facet{FacetKind::csv, ""}, Sensitivity::none, "a,b", true},
        {ContentKind::text, Facet{FacetKind::jwt, ""}, Sensitivity::none, tokenText, true},
        {ContentKind::text, Facet{FacetKind::jwt, ""}, Sensitivity::none, "not.a.token", false},
        {ContentKind::text, Facet{FacetKind::uuid, ""}, Sensitivity::none, "0c9e8f3c-4e8e-4f7a-9f1a-2b7d8f0a1c2d", false},
        {ContentKind::text, std::nullopt, Sensitivity::none, "plain words", false},
        {ContentKind::link, std::nullopt, Sensitivity::none, "https://example.com", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const ClipAnalysis analysis = ClipAnalysis::analyze(classifiedSummary(test.kind, test.facet, test.text, test.sensitivity));
        EXPECT_EQ(analysis != ClipAnalysis{}, test.analysed);
    }
}

TEST(ClipAnalysisTests, EveryAnalysedKindIsLeftAloneWhenMasked)
{
    // JSON is recognised by its content kind and has no facet; the other samples carry a facet.
    // The table sample has the kind "other", so its csv facet alone must be enough.
    const std::vector<ClipSummary> analysedKinds{
        classifiedSummary(ContentKind::text, Facet{FacetKind::markdown, ""}, "# a"),
        classifiedSummary(ContentKind::code, Facet{FacetKind::codeLanguage, "go"}, "go f()"),
        classifiedSummary(ContentKind::code, Facet{FacetKind::shellCommand, ""}, "ls"),
        classifiedSummary(ContentKind::text, Facet{FacetKind::jwt, ""}, tokenText),
        classifiedSummary(ContentKind::json, std::nullopt, "[1]"),
        classifiedSummary(ContentKind::code, Facet{FacetKind::yaml, ""}, "a: b"),
        classifiedSummary(ContentKind::code, Facet{FacetKind::xml, ""}, "<a/>"),
        classifiedSummary(ContentKind::other, Facet{FacetKind::csv, ""}, "a,b"),
    };
    // Taken by value because the inner loop overwrites the sensitivity.
    for (ClipSummary clip : analysedKinds) {
        // None is part of the list on purpose: it proves that each sample is analysed when
        // unmasked. Without it a sample that is never analysed would pass the three masked checks.
        for (const Sensitivity sensitivity :
             {Sensitivity::none, Sensitivity::sensitive, Sensitivity::concealed, Sensitivity::oneTimeCode}) {
            SCOPED_TRACE(clip.previewText + " sensitivity " + std::to_string(rawValue(sensitivity)));
            clip.sensitivity = sensitivity;
            EXPECT_EQ(ClipAnalysis::analyze(clip) == ClipAnalysis{}, sensitivity != Sensitivity::none);
        }
    }
}

TEST(ClipAnalysisTests, CompleteJSONIsParsedAndShownReindented)
{
    const ClipAnalysis valid = ClipAnalysis::analyze(classifiedSummary(ContentKind::json, std::nullopt, R"({"a":[1,{}],"b":"x"})"));
    // Stops the test before json is dereferenced below, both when it is missing and when it holds
    // a syntax error.
    ASSERT_TRUE(valid.json && valid.json->isValid());
    EXPECT_EQ(valid.code, highlightedJSON(valid.json->root().prettyPrinted(0)));
    // One entry per displayed line: the opening brace, "a": [, 1, the empty object on a single
    // line, the closing bracket, "b" and the closing brace make 7.
    EXPECT_EQ(valid.code->size(), 7U);

    // The stray comma is on the third line of this raw text, counting the blank first one, and 3
    // is the number the result carries. The displayed code drops the blank edges and the common
    // indent of two, so there the same comma is on the second line.
    const std::string broken = "\n  {\"a\":\n  1,,}\n";
    const ClipAnalysis invalid = ClipAnalysis::analyze(classifiedSummary(ContentKind::json, std::nullopt, broken));
    EXPECT_EQ(invalid.json, previews::JSONParseResult::invalid(3));
    EXPECT_EQ(invalid.code, highlightedJSON("{\"a\":\n1,,}"));
}

TEST(ClipAnalysisTests, IncompleteJSONIsOnlyHighlighted)
{
    // Starts at 1 character and grows by 2 up to 5001, then the ending makes 5003. The whole is
    // valid JSON but longer than the 4096 characters that are shown.
    std::string longText = "[";
    while (longText.size() < 5000)
        longText += "1,";
    longText += "1]";
    const ClipAnalysis longClip = ClipAnalysis::analyze(classifiedSummary(ContentKind::json, std::nullopt, longText));
    // No parse result at all, which differs from an invalid one: a text that is not whole is not
    // reported as a syntax error.
    EXPECT_FALSE(longClip.json);
    EXPECT_EQ(longClip.code, highlightedJSON(longText.substr(0, 4096)));

    // The clip's size counts every stored format: a short text with rich text beside it is whole.
    ClipSummary besideRichText = classifiedSummary(ContentKind::json, std::nullopt, "{\"a\": 1}");
    // The text is 8 bytes long, so neither a larger nor a zero stored size may keep it from being
    // parsed.
    besideRichText.byteSize = 100;
    EXPECT_TRUE(ClipAnalysis::analyze(besideRichText).json);
    besideRichText.byteSize = 0;
    EXPECT_TRUE(ClipAnalysis::analyze(besideRichText).json);
}

TEST(ClipAnalysisTests, TokensShowTheirClaimsAndHighlightedParts)
{
    const ClipAnalysis analysis = ClipAnalysis::analyze(classifiedSummary(ContentKind::text, Facet{FacetKind::jwt, ""}, tokenText));
    ASSERT_TRUE(analysis.jwt);
    EXPECT_EQ(analysis.jwt->algorithm, "HS256");
    // Header and payload are decoded, indented by two spaces and highlighted separately. They have
    // fields of their own, which is why the general code field stays empty.
    EXPECT_EQ(analysis.jwtHeader, highlightedJSON("{\n  \"alg\": \"HS256\"\n}"));
    EXPECT_EQ(analysis.jwtPayload, highlightedJSON("{\n  \"sub\": \"x\"\n}"));
    EXPECT_FALSE(analysis.code);
}

TEST(ClipAnalysisTests, TablesCarryTheCompletenessOfTheText)
{
    ClipSummary clip = classifiedSummary(ContentKind::text, Facet{FacetKind::csv, ""}, "a\tb\n1\t2");
    const ClipAnalysis complete = ClipAnalysis::analyze(clip);
    ASSERT_TRUE(complete.csv);
    EXPECT_TRUE(complete.csv->isComplete);
    EXPECT_TRUE(complete.csv->isTabSeparated);
    // The stored size now far exceeds the 7 characters of text, yet the table still counts as
    // complete.
    clip.byteSize = 1'000'000;
    EXPECT_TRUE(ClipAnalysis::analyze(clip).csv->isComplete) << "a preview below the store's cut is the whole text";
    // Grows the text by whole rows until it reaches the preview limit. From that length on, with a
    // stored size still larger than the text, the preview may have been cut, so the table is
    // marked incomplete.
    while (clip.previewText.size() < static_cast<std::size_t>(ClipSummary::previewLimit))
        clip.previewText += "\n1\t2";
    EXPECT_FALSE(ClipAnalysis::analyze(clip).csv->isComplete);
}

TEST(ClipAnalysisTests, CodeIsHighlightedInTheClipsLanguage)
{
    const ClipAnalysis analysis =
        ClipAnalysis::analyze(classifiedSummary(ContentKind::code, Facet{FacetKind::codeLanguage, "python"}, "\n    def f():\n\tpass\n"));
    // A tab counts as two spaces, so the indents are 4 and 2. Removing the common 2 leaves two
    // spaces before def and none before pass.
    const std::string display = "  def f():\npass"; // the tab widens to the smaller indent
    EXPECT_EQ(analysis.code, SyntaxRun::tokenize(codePoints(display), SyntaxLanguage::python, SyntaxRun::keywords(SyntaxLanguage::python)));
}

TEST(ClipAnalysisTests, CodeDisplayTextDropsBlankEdgesAndTheCommonIndent)
{
    // Lines of only whitespace do not lower the common indent: in "  a\n \n  b" the middle line
    // has one space, yet two are removed from the others. A no-break space is text and not indent,
    // so it survives. Every kind of line break, U+2028 included, comes out as \n.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"\n\n    a\n      b\n\n", "a\n  b"},
        {"\tx", "x"},
        {"x\n\ty", "x\n  y"},
        {"  \n \n\n", ""},
        {"", ""},
        {"a\r\nb\rc\u2028d", "a\nb\nc\nd"},
        {"  a\n \n  b", "a\n\nb"},
        {" \u00A0a", "\u00A0a"},
    };
    for (const auto& [text, display] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ClipAnalysis::lines(text, 4096), display);
    }
    EXPECT_EQ(ClipAnalysis::lines("abcdef", 3), "abc");
    // The limit counts characters as a reader sees them, not bytes or code points: each e with its
    // combining accent is one, so a limit of 2 keeps two whole pairs.
    EXPECT_EQ(ClipAnalysis::lines("e\u0301e\u0301e\u0301", 2), "e\u0301e\u0301");
}

TEST(ClipAnalysisTests, MarkdownRendersHeadingsItemsAndInlineIntents)
{
    Attributes strong;
    strong.intents.strong = true;
    Attributes emphasis;
    emphasis.intents.emphasis = true;
    Attributes code;
    code.intents.code = true;
    Attributes struck;
    struck.intents.strikethrough = true;
    Attributes linked;
    linked.link = "https://example.com";

    struct Case {
        std::string markdown;
        std::vector<std::pair<std::string, Attributes>> runs;
    };
    // A heading becomes one strong run and loses the inline styles within it, as "# *It* `x`"
    // shows. It needs one to six hashes, a space and some text, otherwise the line stays as
    // written. A bullet replaces the list marker and keeps the indent before it, and an image is
    // reduced to its alternative text.
    const std::vector<Case> cases{
        {"## Title", {{"Title", strong}}},
        {"# *It* `x`", {{"It x", strong}}},
        {"  - item", {{"  \u2022 item", {}}}},
        {"* **b**", {{"\u2022 ", {}}, {"b", strong}}},
        {"#Title", {{"#Title", {}}}},
        {"####### x", {{"####### x", {}}}},
        {"###", {{"###", {}}}},
        {"-item", {{"-item", {}}}},
        {"[site](https://example.com)", {{"site", linked}}},
        {"![alt](i.png) *e* ~~s~~ `c`", {{"alt ", {}}, {"e", emphasis}, {" ", {}}, {"s", struck}, {" ", {}}, {"c", code}}},
        {"a\n\nb", {{"a\n\nb", {}}}},
        {"> quote 1. one", {{"> quote 1. one", {}}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.markdown);
        // Built run by run, so the comparison covers where each style begins and ends as well as
        // the text.
        ui::AttributedText expected;
        for (const auto& [text, attributes] : test.runs)
            expected.append(text, attributes);
        EXPECT_EQ(ClipAnalysis::renderMarkdown(test.markdown), expected);
    }
}

} // namespace
} // namespace tavlo
