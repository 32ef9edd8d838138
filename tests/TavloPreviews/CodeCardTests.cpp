// The code card, its block and text builders, and the invalid-line strip, with the fixed-advance
// measurer: the prompt on the first line only, keywords semibold, the preset's lines, the plain
// fallback, the empty block, the trailing fade, and the strip 20 points high.
#include "TavloPreviews/CardTesting.h"

#include "TavloPreviews/CodeBlock.h"
#include "TavloPreviews/CodeCard.h"
#include "TavloPreviews/InvalidStrip.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloSyntaxColor.h"
#include "TavloDesign/TavloTheme.h"

#include "Platform/UI/Text/AttributedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::cardEnvironment;
using testing::metricsOf;
using testing::sampleSummary;

// Feeds clips with ready-made syntax lines to the code card and reads back its text, its runs and
// its drawing. codeClip and numberedLines build the input, codeCardText lays a card out and
// returns its first text, and the builders highlightedCode and highlightedLine are also called
// directly. Whether an analysis is present matters throughout: without one the card falls back to
// the clip's own text. The last test covers the invalid-line strip on its own.
ClipDescriptor codeClip(std::string text, std::optional<Facet> facet, std::optional<std::vector<SyntaxRun::Line>> code)
{
    ClipAnalysis analysis;
    analysis.code = std::move(code);
    // No code means no analysis at all, while an empty list still makes an analysis with zero
    // lines. The card treats the two differently: the first shows the plain text, the second
    // nothing.
    return ClipDescriptor(sampleSummary(ContentKind::code, std::move(text), std::move(facet)), std::nullopt,
                          analysis.code ? std::optional(analysis) : std::nullopt);
}

// Numbers from 1 and gives each line two pieces, the keyword and the rest with its leading space.
// Tests that count runs or text items depend on this split.
std::vector<SyntaxRun::Line> numberedLines(int count)
{
    std::vector<SyntaxRun::Line> lines;
    for (int line = 1; line <= count; ++line)
        lines.push_back({{"let", TavloSyntaxColor::keyword}, {" x" + std::to_string(line), TavloSyntaxColor::plain}});
    return lines;
}

std::string codeCardText(const ui::View& view, ClipCardDensity density = ClipCardDensity::comfortable)
{
    const std::vector<std::string> texts = testing::textsOf(ui::layOut(view, {400, 400}, cardEnvironment(density)));
    // A block is one text with line breaks inside, so the first text holds all its lines. A card
    // that lays out no text gives an empty string here, as front() on an empty vector is
    // undefined.
    return texts.empty() ? "" : texts.front();
}

TEST(CodeCard, ShowsThePresetsLinesWithThePromptOnTheFirstOnly)
{
    const Facet shell{FacetKind::shellCommand, ""};
    // In the plain fallback the blank lines at both ends go, and so does the indent of the first
    // line left, but later lines keep theirs: "    if (a)" becomes "if (a)" while "    end" stays
    // as it is. Of 20 highlighted lines a gallery card keeps 9 and a compact one 5.
    const struct {
        std::string name;
        ClipDescriptor descriptor;
        ClipCardDensity density;
        std::string text;
    } cases[] = {
        {"a shell command", codeClip("ls", shell, numberedLines(3)), ClipCardDensity::comfortable, "$ let x1\nlet x2\nlet x3"},
        {"YAML has no prompt", codeClip("a: 1", Facet{FacetKind::yaml, ""}, numberedLines(1)), ClipCardDensity::comfortable, "let x1"},
        {"9 of 20 lines", codeClip("x", std::nullopt, numberedLines(20)), ClipCardDensity::gallery,
         "let x1\nlet x2\nlet x3\nlet x4\nlet x5\nlet x6\nlet x7\nlet x8\nlet x9"},
        {"5 on compact cards", codeClip("x", std::nullopt, numberedLines(20)), ClipCardDensity::compact,
         "let x1\nlet x2\nlet x3\nlet x4\nlet x5"},
        {"without analysis, the plain lines of the text, tabs as two spaces",
         codeClip("\n\n    if (a)\n\treturn;\n    end\n\n", std::nullopt, std::nullopt), ClipCardDensity::comfortable,
         "if (a)\n  return;\n    end"},
        {"an empty analysis shows nothing", codeClip("not empty", std::nullopt, std::vector<SyntaxRun::Line>{}),
         ClipCardDensity::comfortable, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The density goes in twice, as the card's metrics and in the environment, and the two
        // must match for the line limit to be the one of that card.
        EXPECT_EQ(codeCardText(CodeCard{test.descriptor, metricsOf(test.density)}, test.density), test.text);
    }
}

TEST(CodeCard, KeywordsAreSemiboldAndThePromptTertiary)
{
    const ui::AttributedText text =
        highlightedCode(numberedLines(2), TavloAppearance::dark, TavloFont::monoCard, TavloTextScale::large, shellPrompt);
    const TavloTheme theme(TavloAppearance::dark);
    // The prompt, two pieces for each of two lines and the line break between them make 1 + 4 + 1
    // = 6 runs, so run 1 is the first keyword and run 2 the plain " x1".
    ASSERT_EQ(text.runs.size(), 6U);
    EXPECT_EQ(text.runs[0].attributes.foreground, TavloColor::textTertiary().color(theme));
    ui::Font keyword = TavloFont::monoCard.font(TavloTextScale::large);
    // Only the weight differs from the base font, so the comparison also proves that the keyword
    // keeps the size of the large scale.
    keyword.weight = ui::Font::Weight::semibold;
    EXPECT_EQ(text.runs[1].attributes.font, keyword);
    EXPECT_EQ(text.runs[1].attributes.foreground, token(TavloSyntaxColor::keyword).color(theme));
    // A plain piece sets no font of its own, which leaves it to the font of the text around it.
    EXPECT_FALSE(text.runs[2].attributes.font);
    EXPECT_EQ(text.text, "$ let x1\nlet x2");

    // The prompt belongs to a line and not to the block: an empty line still shows "$ ", but a
    // block without lines has nowhere to put it and stays empty.
    EXPECT_EQ(highlightedLine({}, TavloAppearance::light, TavloFont::monoCard, TavloTextScale::medium, shellPrompt).text, "$ ");
    EXPECT_EQ(highlightedCode({}, TavloAppearance::light, TavloFont::monoCard, TavloTextScale::medium, shellPrompt).text, "");

    // In the card, the keyword piece is drawn semibold and a long line fades at its right end.
    const ui::DisplayList list = ui::drawn(CodeCard{codeClip("x", std::nullopt, numberedLines(1)), metricsOf(ClipCardDensity::comfortable)},
                                           {400, 400}, cardEnvironment());
    const std::vector<const ui::TextItem*> items = list.all<ui::TextItem>();
    // The clip has no shell facet, so no prompt is drawn and the two items are "let" and " x1".
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0]->font.weight, ui::Font::Weight::semibold);
    EXPECT_EQ(items[1]->font.weight, ui::Font::Weight::regular);
    EXPECT_EQ(list.all<ui::MaskItem>().size(), 1U);
}

TEST(InvalidStrip, NamesTheLineOnABand20PointsHigh)
{
    const ui::LayoutDump dump = ui::layOut(ui::View(InvalidStrip{7}).testTag("strip"), {180, 100}, cardEnvironment());
    // The strip fills the 180 points offered across but takes 20 of the 100 offered down.
    EXPECT_EQ(dump.find("strip").frame.size, (ui::Size{180, 20}));
    EXPECT_EQ(testing::textsOf(dump), (std::vector<std::string>{"Invalid at line 7"}));
    // The symbol leads, at the right in a right-to-left layout.
    const ui::LayoutDump mirrored = ui::layOut(ui::View(InvalidStrip{7}).testTag("strip"), {180, 100},
                                               cardEnvironment().with(ui::env::layoutDirection, ui::LayoutDirection::rightToLeft));
    // 90 is the middle of the strip, so the symbol's left edge beyond it puts the whole symbol in
    // the right half.
    EXPECT_GT(testing::nodesOf(mirrored, "Symbol").front()->frame.minX(), 90);
}

} // namespace
} // namespace tavlo
