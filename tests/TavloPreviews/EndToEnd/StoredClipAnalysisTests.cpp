// Texts copied with xclip into an isolated tavlo-app, on a private X server and session bus: after
// the application stops, the first search page of its library is read through the search
// repository, and each summary, as the application classified and stored it, gets the
// presentation kind and the analysis its text calls for.
#include "CopiedClipsLibrary.h"

#include "Platform/Text/UTF8.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/ClipAnalysis.h"
#include "TavloPreviews/ClipSymbol.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavlo {
namespace {

using Kind = TavloSymbol::Kind;

// One text to copy with what must come of it: the kind expected for its stored summary, and the
// checks run on its analysis. The name only labels failures.
struct CopiedClip {
    std::string name;
    std::string text;
    Kind kind;
    std::function<void(const ClipAnalysis&)> check;
};

// The text of highlighted lines, lines joined by line feeds.
std::string runText(const std::vector<SyntaxRun::Line>& lines)
{
    // Line feeds go between lines only, so the result has none at the end and no lines give an
    // empty string. The first line is told by its address, which works because the loop takes
    // references into the vector.
    std::string text;
    for (const SyntaxRun::Line& line : lines) {
        if (&line != &lines.front())
            text += '\n';
        for (const SyntaxRun& run : line)
            text += run.text;
    }
    return text;
}

// The text may be part of a longer run, but one run must hold all of it and have the role; text
// split over two runs is not found.
bool hasRole(const std::vector<SyntaxRun::Line>& lines, std::string_view text, TavloSyntaxColor role)
{
    for (const SyntaxRun::Line& line : lines)
        for (const SyntaxRun& run : line)
            if (run.text.find(text) != std::string::npos && run.role == role)
                return true;
    return false;
}

const std::vector<CopiedClip>& copiedClips()
{
    // The order here is the order of copying, which the test relies on to pair each clip with its
    // summary. The checks return void because ASSERT_TRUE leaves by a plain return; it guards the
    // dereferences after it.
    static const std::vector<CopiedClip> clips{
        {"JSON", "{\"name\": \"Tavlo\", \"tags\": [1, 2]}", Kind::json,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.json && analysis.json->isValid());
             ASSERT_TRUE(analysis.code);
             // The copied text is a single line; the code comes back laid out anew, two spaces a
             // level and one array element a line.
             EXPECT_EQ(runText(*analysis.code), "{\n  \"name\": \"Tavlo\",\n  \"tags\": [\n    1,\n    2\n  ]\n}");
         }},
        {"CSV", "name,age,city\nAda,36,London\nAlan,41,Wilmslow\n", Kind::csv,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.csv);
             // The header counts as a row: one header and two people make 3, and the line feed at
             // the end adds none.
             EXPECT_EQ(analysis.csv->rowCount, 3);
             EXPECT_EQ(analysis.csv->columnCount, 3);
             EXPECT_FALSE(analysis.csv->isTabSeparated);
             EXPECT_TRUE(analysis.csv->isComplete);
         }},
        {"TSV", "name\tage\tcity\nAda\t36\tLondon\nAlan\t41\tWilmslow\n", Kind::csv,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.csv);
             EXPECT_TRUE(analysis.csv->isTabSeparated);
             // Row 0 is the header, so row 1 is the first person.
             EXPECT_EQ(analysis.csv->rows[1], (std::vector<std::string>{"Ada", "36", "London"}));
         }},
        // The secret scanner marks every token as a secret (signed or not): it is stored sensitive,
        // masked, and never analysed.
        {"JWT",
         "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4gRG9lIiwiaWF0IjoxNTE2MjM5MDIyfQ."
         "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c",
         Kind::sensitive, [](const ClipAnalysis& analysis) { EXPECT_EQ(analysis, ClipAnalysis{}); }},
        {"Python", "def greet(name):\n    return f\"Hello, {name}\"\n\nprint(greet(\"Tavlo\"))\n", Kind::code,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.code);
             EXPECT_TRUE(hasRole(*analysis.code, "def", TavloSyntaxColor::keyword));
             EXPECT_TRUE(hasRole(*analysis.code, "greet", TavloSyntaxColor::function));
         }},
        {"shell command", "sudo apt-get install --yes ripgrep", Kind::shellCommand,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.code);
             EXPECT_TRUE(hasRole(*analysis.code, "sudo", TavloSyntaxColor::keyword));
         }},
        {"YAML", "server:\n  host: example.com\n  port: 8080\n  debug: false\n", Kind::yaml,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.code);
             // Keys of a mapping take the type colour, not the keyword colour that element names
             // get in XML.
             EXPECT_TRUE(hasRole(*analysis.code, "server", TavloSyntaxColor::type));
         }},
        {"XML", "<?xml version=\"1.0\"?>\n<note priority=\"high\">\n  <to>Ada</to>\n</note>\n", Kind::xml,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.code);
             EXPECT_TRUE(hasRole(*analysis.code, "note", TavloSyntaxColor::keyword));
             EXPECT_TRUE(hasRole(*analysis.code, "priority", TavloSyntaxColor::attribute));
         }},
        {"Markdown", "# Release notes\n\n- **Faster** search\n- [Docs](https://example.com)\n", Kind::markdown,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.markdown);
             // The heading mark, the asterisks and the link's target are gone, each dash has
             // become a bullet, and the blank line and the final line feed stay.
             EXPECT_EQ(analysis.markdown->text, "Release notes\n\n\u2022 Faster search\n\u2022 Docs\n");
         }},
        {"UUID", "123e4567-e89b-42d3-a456-426614174000", Kind::identifier,
         [](const ClipAnalysis& analysis) { EXPECT_EQ(analysis, ClipAnalysis{}); }},
    };
    return clips;
}

TEST(StoredClipAnalysisTest, CopiedTextsAreClassifiedAndAnalysed)
{
    testing::CopiedClipsLibrary library;
    std::vector<std::string> texts;
    for (const CopiedClip& clip : copiedClips())
        texts.push_back(clip.text);
    // Nothing can be read from the library unless every copy arrived, so a failure ends the test
    // here.
    ASSERT_TRUE(library.copyAndStop(texts));

    const SearchPage page = library.firstPage();
    // The page is newest first: the last copy comes first.
    ASSERT_EQ(page.items.size(), copiedClips().size());
    for (std::size_t index = 0; index < copiedClips().size(); ++index) {
        const CopiedClip& clip = copiedClips()[index];
        // Counts back from the end to undo the page's order: with ten clips, index 0 takes item 9
        // and index 9 takes item 0. The size check above keeps the subtraction from wrapping below
        // zero and the pairs from shifting.
        const ClipSummary& summary = page.items[page.items.size() - 1 - index];
        SCOPED_TRACE(clip.name);
        // A wrong kind is reported with the stored fields it came from, and the loop goes on, so
        // one run shows every clip that fails.
        EXPECT_EQ(ClipSymbol::kind(summary), clip.kind)
            << rawValue(summary.kind) << " " << (summary.primaryFacet ? rawValue(summary.primaryFacet->kind) : "no facet")
            << " sensitivity " << rawValue(summary.sensitivity) << " preview " << summary.previewText;
        // The analysis is made here from the stored summary. A failed assertion inside a check
        // leaves only that check, and the next clip is still tested.
        clip.check(ClipAnalysis::analyze(summary));
    }
}

} // namespace
} // namespace tavlo
