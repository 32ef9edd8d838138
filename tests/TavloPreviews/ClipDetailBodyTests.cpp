// The detail dispatcher and the masked detail with the fixed-advance measurer: the view each kind
// gets with and without its analysis, masking and revealing, and the code lines of a clip without
// an analysis.
#include "CardTesting.h"

#include "TavloPreviews/ClipDetailBody.h"
#include "TavloPreviews/CodeDetail.h"
#include "TavloPreviews/RichTextDetail.h"

#include "TavloDomain/SecretDescription.h"

#include "Platform/Concurrency/ManualExecutor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::sampleSummary;

// The card environment with rich text conversions that never run, so none resumes after the
// test's tree and executor are gone.
ui::EnvironmentValues detailEnvironment(ClipCardDensity density = ClipCardDensity::comfortable, bool reveals = false)
{
    // Allocated once and deliberately not deleted, so the reference that each environment's
    // conversion holds stays valid through the whole test run. No code here drains this queue, so
    // a conversion posted to it stays pending, and rich text is laid out as it looks before any
    // conversion arrives.
    static ManualExecutor& idle = *new ManualExecutor;
    return testing::cardEnvironment(density, reveals)
        .with(previews::env::richTextConversion, RichTextConversion(idle, FormattedTextConverter::convert));
}

// The test tag of the one detail view a dump shows.
std::string shownDetail(const ui::LayoutDump& dump)
{
    // The names are tried in this order and the first with a node wins, so a dump holding two of
    // these views would report just the earlier one.
    for (const char* name :
         {"TextDetail", "RichTextDetail", "CodeDetail", "CSVDetail", "JSONOutline", "MaskedDetail", "JWTDetail", "LinkDetail",
          "AddressDetail", "ColorDetail", "ValueDetail", "DateDetail", "ContactDetail", "FileDetail", "ImageDetail"}) {
        if (!testing::nodesOf(dump, name).empty())
            return name;
    }
    // A word that matches no tag, so a missing view fails a comparison with a readable value.
    return "none";
}

// Without an analysis the descriptor gets an empty optional, the state a view is in before its
// analysis has been computed. The detail is left out unless a test passes one.
ClipDescriptor descriptorOf(ClipSummary summary, bool analysed, std::optional<ClipDetail> detail = std::nullopt)
{
    std::optional<ClipAnalysis> analysis;
    if (analysed)
        analysis = ClipAnalysis::analyze(summary);
    // The summary is moved here, so the analysis has to be taken from it beforehand.
    return ClipDescriptor(std::move(summary), std::move(detail), std::move(analysis));
}

// Joins the runs and drops their styling, so a test can compare a line's text however the
// highlighter split it.
std::string joinedRuns(const SyntaxRun::Line& line)
{
    std::string text;
    for (const SyntaxRun& run : line)
        text += run.text;
    return text;
}

// The views are gathered by sample name first and compared afterwards in both directions: each
// expected name must exist with its view, and each sample, listed or not, must show some view. A
// new sample missing from the table is therefore still checked for having a view.
TEST(ClipDetailBody, PicksOneViewPerKindWithItsFallback)
{
    std::map<std::string, std::string> shown;
    for (const testing::DescriptorSample& sample : testing::descriptorSamples()) {
        // The default environment does not reveal, which is why the sensitive and concealed
        // samples are expected to be masked.
        const ui::LayoutDump dump = ui::layOut(ClipDetailBody{sample.descriptor()}, {640, 400}, detailEnvironment());
        shown[sample.name] = shownDetail(dump);
    }
    const std::map<std::string, std::string> expected{
        {"plain text", "TextDetail"},
        {"markdown", "TextDetail"},
        {"rich text", "TextDetail"}, // no loaded detail
        {"code", "CodeDetail"},
        {"shell command", "CodeDetail"},
        {"yaml", "CodeDetail"},
        {"xml", "CodeDetail"},
        {"json", "JSONOutline"},
        {"json not analysed", "CodeDetail"},
        {"csv", "CSVDetail"},
        {"csv not analysed", "TextDetail"},
        {"token", "JWTDetail"},
        {"token not analysed", "CodeDetail"},
        {"color", "ColorDetail"},
        {"color that does not parse", "TextDetail"},
        {"sensitive", "MaskedDetail"},
        {"concealed", "MaskedDetail"},
        {"one-time code", "ValueDetail"},
        {"emoji", "ValueDetail"},
        {"identifier", "ValueDetail"},
        {"link", "LinkDetail"},
        {"address", "AddressDetail"},
        {"email", "ContactDetail"},
        {"phone", "ContactDetail"},
        {"date", "DateDetail"},
        {"image", "ImageDetail"},
        {"file", "FileDetail"},
        {"files", "FileDetail"},
        {"file path", "FileDetail"},
        {"missing file", "FileDetail"},
        {"pdf", "FileDetail"},
    };
    for (const auto& [name, view] : expected) {
        SCOPED_TRACE(name);
        // This must stop the test before the lookup below, because operator[] on a missing name
        // would insert an empty string into the map.
        ASSERT_TRUE(shown.contains(name));
        EXPECT_EQ(shown[name], view);
    }
    // Every sample shows exactly one view.
    for (const auto& [name, view] : shown)
        EXPECT_NE(view, "none") << name;
}

// Varies the two things that decide the view of a rich text clip: whether its loaded detail
// carries formatted text, and its sensitivity. The remaining fields come from the same sample, so
// a different view can be put down to these two.
ClipDescriptor richText(std::optional<FormattedText> formatted, Sensitivity sensitivity)
{
    ClipSummary summary = sampleSummary(ContentKind::richText, "Bold");
    ClipDetail detail = testing::detailOf(summary);
    detail.formattedText = std::move(formatted);
    summary.sensitivity = sensitivity;
    return descriptorOf(summary, false, detail);
}

TEST(ClipDetailBody, FallsBackWhenTheRicherFormHasNothingToShow)
{
    // A root of 42 parses but has no members to outline, so it is shown as code like a document
    // that does not parse, while the empty containers keep the outline. Two braces are enough as
    // RTF because the conversion does not run: the presence of formatted text picks the view. A
    // one-time code takes precedence even over that.
    const struct {
        std::string name;
        ClipDescriptor descriptor;
        std::string view;
    } cases[] = {
        {"an invalid JSON document", descriptorOf(sampleSummary(ContentKind::json, "{\"a\": "), true), "CodeDetail"},
        {"a scalar JSON root", descriptorOf(sampleSummary(ContentKind::json, "42"), true), "CodeDetail"},
        {"an empty JSON object", descriptorOf(sampleSummary(ContentKind::json, "{}"), true), "JSONOutline"},
        {"an empty JSON array", descriptorOf(sampleSummary(ContentKind::json, "[]"), true), "JSONOutline"},
        {"rich text with its RTF", richText(FormattedText{"public.rtf", {'{', '}'}}, Sensitivity::none), "RichTextDetail"},
        {"rich text with a loaded detail but no formatted text", richText(std::nullopt, Sensitivity::none), "TextDetail"},
        {"rich text of a one-time code", richText(FormattedText{"public.rtf", {'{', '}'}}, Sensitivity::oneTimeCode), "ValueDetail"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(shownDetail(ui::layOut(ClipDetailBody{test.descriptor}, {640, 400}, detailEnvironment())), test.view);
    }
}

TEST(ClipDetailBody, MasksSensitiveClipsUntilRevealedAndNeverOneTimeCodes)
{
    // The text would read as CSV, but the facet slot holds the secret's description, here the last
    // four digits of a card. The masked view draws its title and dotted number from that facet.
    ClipSummary csvSecret = sampleSummary(ContentKind::text, "a,b\n1,2\n",
                                          SecretDescription{SecretDescription::Kind::creditCard, "4242"}.facet(), Sensitivity::sensitive);
    const ClipDescriptor sensitive = descriptorOf(csvSecret, false);
    const ui::LayoutDump masked = ui::layOut(ClipDetailBody{sensitive}, {640, 400}, detailEnvironment(ClipCardDensity::comfortable, false));
    EXPECT_EQ(shownDetail(masked), "MaskedDetail");
    // The list is compared whole, so any cell of the CSV text leaking into the masked view would
    // fail here.
    EXPECT_EQ(testing::textsOf(masked),
              (std::vector<std::string>{"Card ending 4242", "\u2022\u2022\u2022\u2022 4242", "Hold Alt to reveal"}));

    // Revealed: the kind worked out again without sensitivity or facet (no analysis), in the
    // dashed border.
    const ui::LayoutDump revealed =
        ui::layOut(ClipDetailBody{sensitive}, {640, 400}, detailEnvironment(ClipCardDensity::comfortable, true));
    // With the facet gone nothing marks the text as CSV any more, so it is shown as plain text and
    // not as a table.
    EXPECT_EQ(shownDetail(revealed), "TextDetail");
    EXPECT_EQ(ClipDetailBody::revealed(sensitive).analysis(), nullptr);
    EXPECT_EQ(ClipDetailBody::revealed(sensitive).symbol(), TavloSymbol::Kind::plainText);
    EXPECT_EQ(testing::nodesOf(revealed, "RevealedBorder").size(), 1U);
    EXPECT_TRUE(testing::nodesOf(masked, "RevealedBorder").empty());

    ClipSummary code = sampleSummary(ContentKind::text, "482913", std::nullopt, Sensitivity::oneTimeCode);
    // The result has to be the same for both values, since a one-time code is shown openly whether
    // or not the environment reveals.
    for (const bool reveals : {false, true}) {
        const ui::LayoutDump dump =
            ui::layOut(ClipDetailBody{descriptorOf(code, false)}, {640, 400}, detailEnvironment(ClipCardDensity::comfortable, reveals));
        EXPECT_EQ(shownDetail(dump), "ValueDetail");
    }
}

TEST(MaskedDetail, PutsTheTitleAboveTheDescription)
{
    ClipSummary summary = sampleSummary(ContentKind::text, "hunter2", std::nullopt, Sensitivity::sensitive);
    // The ends are trimmed and the inner run of space, newline and space becomes one space, giving
    // "Router password". With no facet to describe the secret, the second line is the general
    // "Sensitive clip".
    summary.title = "  Router \n password ";
    const ui::LayoutDump dump = ui::layOut(ClipDetailBody{descriptorOf(summary, false)}, {640, 400}, detailEnvironment());
    EXPECT_EQ(testing::textsOf(dump), (std::vector<std::string>{"Router password", "Sensitive clip", "Hold Alt to reveal"}));
    // Nothing of the content is shown.
    for (const std::string& text : testing::textsOf(dump))
        EXPECT_EQ(text.find("hunter2"), std::string::npos);
}

TEST(ClipDetailBody, CodeWithoutAnalysisIsItsTrimmedDisplayText)
{
    // Blank ends drop and blank lines are emptied; the display text is already trimmed, so its
    // first line sets the shared indentation.
    const ClipDescriptor indented = descriptorOf(sampleSummary(ContentKind::code, "\n\n    if x:\n        y()\n   \n    z()\n\n"), false);
    const CodeDetail code = ClipDetailBody::codeDetail(indented);
    std::vector<std::string> lines;
    for (const auto& line : code.lines)
        lines.push_back(joinedRuns(line));
    // Trimming takes the four spaces before "if x:", so the shared indentation is 0 and nothing is
    // removed from the later lines: y() keeps its eight spaces and z() its four. The line of three
    // spaces becomes empty but keeps its place.
    EXPECT_EQ(lines, (std::vector<std::string>{"if x:", "        y()", "", "    z()"}));
    // Stricter than the joined text above, which would also be empty for a line holding one run
    // without text.
    EXPECT_TRUE(code.lines[2].empty());
    EXPECT_EQ(code.prompt, std::nullopt);

    // Only the first 4,096 characters of the text are shown.
    const std::string longLine(5000, 'a');
    // The text has no line break, so the cut must leave a single line. Its characters are ASCII,
    // so the size in bytes below equals the number of characters.
    const CodeDetail cut = ClipDetailBody::codeDetail(descriptorOf(sampleSummary(ContentKind::code, longLine), false));
    ASSERT_EQ(cut.lines.size(), 1U);
    EXPECT_EQ(joinedRuns(cut.lines.front()).size(), 4096U);

    // The facet brings the prompt, not the kind: both this clip and the first one are code, and
    // the other had none. A JSON scalar takes the same path to the code view and gets no prompt
    // either.
    const CodeDetail shell =
        ClipDetailBody::codeDetail(descriptorOf(sampleSummary(ContentKind::code, "ls -la", Facet{FacetKind::shellCommand, ""}), false));
    EXPECT_EQ(shell.prompt, "$ ");
    const CodeDetail json = ClipDetailBody::codeDetail(descriptorOf(sampleSummary(ContentKind::json, "42"), true));
    EXPECT_EQ(json.prompt, std::nullopt);
}

} // namespace
} // namespace tavlo
