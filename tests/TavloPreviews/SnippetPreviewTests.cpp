// The snippet view in its three styles, from the layout dump, display list and accessibility tree
// with the fixed-advance measurer: summaries, the card's line limit, fade and frame, the row's
// heights and second line, and one labelled element per style.
#include "Platform/UI/LayoutTesting.h"

#include "TavloPreviews/SnippetPreview.h"

#include "TavloDesign/TavloEnvironment.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavlo::previews {
namespace {

// Lays out SnippetPreview in its card, row and detail styles and compares what comes out with
// fixed sizes, texts and counts. A test builds a snippet, sets density, card size, text scale or
// static rendering through the environment, and reads the layout dump, the display list or the
// accessibility tree; the summary test calls the view's own functions without a layout. No
// executor is involved, so results can be read as soon as the layout call returns. Two recursive
// helpers walk the dump, one to gather texts and one to find the widest.
Snippet snippet(std::string title, std::string body, std::optional<std::string> abbreviation = std::nullopt)
{
    return Snippet{.id = SnippetID(UUID::random()),
                   .title = std::move(title),
                   .body = std::move(body),
                   .abbreviation = std::move(abbreviation),
                   .folder = std::nullopt,
                   .useCount = 0,
                   .modifiedAt = Timestamp(0),
                   .richText = std::nullopt,
                   .pinboards = {},
                   .tags = {},
                   .sortOrder = std::nullopt};
}

// The locale is fixed so that the expected "1 field" and "2 fields" do not depend on the machine's
// language.
ui::EnvironmentValues english(ClipCardDensity density = ClipCardDensity::comfortable)
{
    return ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")).with(env::clipPreviewDensity, density);
}

TEST(SnippetPreview, Summaries)
{
    const struct {
        std::string name;
        Snippet snippet;
        std::string withTitle;
        std::string withoutTitle;
    } cases[] = {
        {"title, keyword and two fields", snippet("Reply", "Hi {input:Name}, {cursor}", "rp"), "Reply \u00b7 rp \u00b7 2 fields",
         "rp \u00b7 2 fields"},
        {"no keyword and one field", snippet("Sign", "{date}"), "Sign \u00b7 1 field", "1 field"},
        {"an empty body", snippet("Empty", "", "e"), "Empty \u00b7 e \u00b7 0 fields", "e \u00b7 0 fields"},
        {"an empty title is still said", snippet("", "x"), " \u00b7 0 fields", "0 fields"},
        {"fields past the first 4096 characters are not counted", snippet("Long", std::string(4096, 'a') + "{date}"),
         "Long \u00b7 0 fields", "0 fields"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const SnippetPreview view{test.snippet, PreviewStyle::card};
        // The flag says whether the title leads the summary. The form without it is what the row
        // test expects as the row's second line.
        EXPECT_EQ(view.summaryText(view.pieces(), true, Locale("en_US")), test.withTitle);
        EXPECT_EQ(view.summaryText(view.pieces(), false, Locale("en_US")), test.withoutTitle);
    }
}

TEST(SnippetPreview, EachStyleIsOneElementLabelledWithTheSummary)
{
    const Snippet reply = snippet("Reply", "Dear {input:Name},\nthanks", "rp");
    for (const PreviewStyle style : {PreviewStyle::card, PreviewStyle::row, PreviewStyle::detail}) {
        SCOPED_TRACE(static_cast<int>(style));
        const ui::AccessibilityElement root = ui::readLaidOut(SnippetPreview{reply, style}, {400, 400}, english(),
                                                              [](const ui::ViewTree& tree) { return tree.accessibility(); });
        // Has to hold before front is used below; it also shows that the style's texts are not
        // exposed as siblings.
        ASSERT_EQ(root.children.size(), 1U);
        EXPECT_EQ(root.children.front().label, "Reply \u00b7 rp \u00b7 1 field");
        // The card and the row speak as one; the detail keeps its texts inside.
        EXPECT_EQ(root.children.front().children.empty(), style != PreviewStyle::detail);
    }
}

// Every drawn text of a dump, depth first.
void collectTexts(const ui::LayoutDump::Node& node, std::vector<std::string>& texts)
{
    // A node's own text goes in ahead of its children's, so the list follows the tree's order; the
    // row test depends on this to find the title first.
    if (node.text)
        texts.push_back(node.text->text);
    for (const ui::LayoutDump::Node& child : node.children)
        collectTexts(child, texts);
}

TEST(SnippetPreview, TheCardShowsThePresetsLinesInExactlyItsSize)
{
    // Ten lines, more than the 8 the largest case shows, so the limit and not the body decides the
    // count.
    std::string body;
    for (int line = 1; line <= 10; ++line)
        body += "L" + std::to_string(line) + "\n";
    // The third case keeps the comfortable density but sets a size of 116 by 64 and still expects
    // 4 lines instead of 8: the size given for the card takes part in choosing the preset, not the
    // density alone.
    const struct {
        std::string name;
        ClipCardDensity density;
        std::optional<ui::Size> cardSize;
        std::size_t lines;
        ui::Size size;
    } cases[] = {
        {"compact", ClipCardDensity::compact, std::nullopt, 4, {176, 64}},
        {"comfortable", ClipCardDensity::comfortable, std::nullopt, 8, {208, 128}},
        {"the peek strip's tile is compact", ClipCardDensity::comfortable, ui::Size{116, 64}, 4, {116, 64}},
        {"an override narrower than the inset", ClipCardDensity::gallery, ui::Size{8, 200}, 8, {8, 200}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const ui::View card = ui::View(SnippetPreview{snippet("Lines", body), PreviewStyle::card}).testTag("card");
        const ui::EnvironmentValues environment = english(test.density).with(env::clipPreviewCardSize, test.cardSize);
        // The card is offered far more room than it needs, so an equal size below shows that it
        // neither grows to fill the space nor shrinks to its text.
        const ui::LayoutDump dump = ui::layOut(card, {1000, 1000}, environment);
        EXPECT_EQ(dump.find("card").frame.size, test.size);
        std::vector<std::string> texts;
        collectTexts(dump.root(), texts);
        // Each shown line is a text node of its own, so the number of texts is the number of
        // lines.
        EXPECT_EQ(texts.size(), test.lines);
        // The body fades out over its last 16 points: a mask as tall as the body under the clip.
        const ui::DisplayList list = ui::drawn(card, {1000, 1000}, environment);
        EXPECT_EQ(list.all<ui::MaskItem>().size(), 1U);
        const std::vector<const ui::ClipItem*> clips = list.all<ui::ClipItem>();
        ASSERT_FALSE(clips.empty());
        EXPECT_EQ(clips.front()->path.bounds().height(), test.size.height);
        // Matters for the 8-point card: its width less the inset would be negative if it were not
        // held at zero.
        EXPECT_GE(clips.front()->path.bounds().width(), 0);
    }
}

TEST(SnippetPreview, RowsAre44PointsHighOr32WithoutTheSummaryWhenCompact)
{
    const Snippet reply = snippet("Reply", "Hi {input:Name}", "rp");
    // Height and second line change together: the compact rows lose the summary and drop from 44
    // to 32. The last case takes its height from scaledMetric on the same 32, so a compact row has
    // to grow with the text scale.
    const struct {
        ClipCardDensity density;
        TavloTextScale scale;
        double height;
        std::vector<std::string> texts;
    } cases[] = {
        {ClipCardDensity::comfortable, TavloTextScale::medium, 44, {"Reply", "rp \u00b7 1 field"}},
        {ClipCardDensity::gallery, TavloTextScale::medium, 44, {"Reply", "rp \u00b7 1 field"}},
        {ClipCardDensity::compact, TavloTextScale::medium, 32, {"Reply"}},
        {ClipCardDensity::compact, TavloTextScale::largest, scaledMetric(TavloTextScale::largest, 32), {"Reply"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(rawValue(test.density)) + " " + std::string(rawValue(test.scale)));
        const ui::LayoutDump dump = ui::layOut(ui::View(SnippetPreview{reply, PreviewStyle::row}).testTag("row"), {400, 400},
                                               english(test.density).with(tavlo::env::tavloTextScale, test.scale));
        // The row sets its own height out of the 400 points offered but takes the full width.
        EXPECT_EQ(dump.find("row").frame.height(), test.height);
        EXPECT_EQ(dump.find("row").frame.width(), 400);
        std::vector<std::string> texts;
        collectTexts(dump.root(), texts);
        EXPECT_EQ(texts, test.texts);
    }
}

double widestText(const ui::LayoutDump::Node& node)
{
    // A node without text counts as 0 and its children are still searched, so a tree without texts
    // gives 0.
    double widest = node.text ? node.frame.width() : 0;
    for (const ui::LayoutDump::Node& child : node.children)
        widest = std::max(widest, widestText(child));
    return widest;
}

TEST(SnippetPreview, TheDetailShowsEveryLineAtMost640Wide)
{
    // Twelve lines exceed the 8 of the card test, so a card's limit applied to the detail would
    // show. With the long word appended after the last line break, the body has 13 lines.
    std::string body;
    for (int line = 1; line <= 12; ++line)
        body += "L" + std::to_string(line) + "\n";
    // Both ways of rendering must hold every line: the scrolling one may not leave out lines, nor
    // the static one cut them.
    for (const bool isStatic : {false, true}) {
        SCOPED_TRACE(isStatic ? "static" : "scrolling");
        const ui::LayoutDump dump =
            ui::layOut(ui::View(SnippetPreview{snippet("Lines", body + std::string(200, 'w')), PreviewStyle::detail}).testTag("detail"),
                       {1000, 1000}, english().with(env::clipPreviewRendersStatically, isStatic));
        std::vector<std::string> texts;
        collectTexts(dump.root(), texts);
        EXPECT_EQ(texts.size(), 13U);
        // The 200-character word is wider than 640 points: it is cut to the detail's width.
        EXPECT_LE(widestText(dump.find("detail")), SnippetPreview::detailMaxWidth);
    }
}

} // namespace
} // namespace tavlo::previews
