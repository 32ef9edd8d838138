// The list row with the fixed-advance measurer: heights by density and text scale, the title's
// style, colour and truncation by kind, the meta line, and the compact meta text giving way first.
#include "TavloPreviews/CardTesting.h"

#include "TavloPreviews/ClipRow.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace tavlo {
namespace {

using testing::cardEnvironment;
using testing::sampleSummary;

// Lays out or draws a ClipRow in an environment from cardEnvironment and compares frames, fonts,
// colours and texts with expected values. The first test crosses the text scales with the
// densities, the second draws a row for each case of a table of descriptors, and the third keeps
// one descriptor and varies the width and the density. The descriptors start from sampleSummary,
// mostly without detail or analysis, so the row's look follows from the summary and the
// environment. The tests share no state and can run in any order.
TEST(ClipRow, HeightsFollowTheDensityAndTheTextScale)
{
    // The scales pair by index with both height arrays, so a new scale needs a number at the same
    // place in each: index 2, large, expects 37 for one line and 51 for two.
    const TavloTextScale scales[] = {TavloTextScale::small, TavloTextScale::medium, TavloTextScale::large, TavloTextScale::extraLarge,
                                     TavloTextScale::largest};
    const double oneLine[] = {29, 32, 37, 42, 47};
    const double twoLines[] = {40, 44, 51, 58, 64};
    const ClipDescriptor note(sampleSummary(ContentKind::text, "Buy milk"), std::nullopt, std::optional<ClipAnalysis>());
    for (std::size_t index = 0; index < std::size(scales); ++index) {
        SCOPED_TRACE(std::string(rawValue(scales[index])));
        for (const ClipCardDensity density : {ClipCardDensity::compact, ClipCardDensity::comfortable, ClipCardDensity::gallery}) {
            // Comfortable and gallery rows share the two-line heights; at extraLarge a compact row
            // is 42 high and the other two are 58.
            const double expected = density == ClipCardDensity::compact ? oneLine[index] : twoLines[index];
            EXPECT_EQ(ClipRow::height(density, scales[index]), expected);
            // The tag goes on the outside of the row, so the frame found is that of the whole row.
            // The environment must carry the same density and scale as the call to height, or the
            // two heights would not be comparable.
            const ui::LayoutDump dump = ui::layOut(ui::View(ClipRow{note}).testTag("row"), {400, 400},
                                                   cardEnvironment(density).with(env::tavloTextScale, scales[index]));
            // The row takes all of the 400 points offered across but only its own height down, so
            // the static height and the real layout have to agree.
            EXPECT_EQ(dump.find("row").frame.size, (ui::Size{400, expected}));
        }
    }
}

TEST(ClipRow, TheTitleTakesItsStyleColourAndTruncationFromTheKind)
{
    ClipSummary titled = sampleSummary(ContentKind::text, "body text");
    titled.title = "My note";
    ClipSummary movie = sampleSummary(ContentKind::file, "/home/ada/Movies/holiday.mov");
    ClipDetail gone = testing::detailOf(movie);
    // The false flag is what makes the file missing; the path is the same as in the summary, so
    // the greyed case differs from a present file through the detail alone.
    gone.fileReferences = {testing::fileReference("/home/ada/Movies/holiday.mov", std::nullopt, false)};
    const struct {
        std::string name;
        ClipDescriptor descriptor;
        // Kept as a reference because the loop compares addresses; a copy in the table would have
        // an address of its own and fail each case.
        const TavloTextStyle& style;
        // Picks two colours at once: true expects a secondary title with a problem-coloured meta
        // line, false a primary title with a secondary meta line.
        bool secondaryColour;
        ui::TruncationMode truncation;
    } cases[] = {
        {"code is monospaced", ClipDescriptor(sampleSummary(ContentKind::code, "let x = 1"), std::nullopt, std::optional<ClipAnalysis>()),
         TavloFont::mono, false, ui::TruncationMode::tail},
        {"so is YAML",
         ClipDescriptor(sampleSummary(ContentKind::code, "a: 1", Facet{FacetKind::yaml, ""}), std::nullopt, std::optional<ClipAnalysis>()),
         TavloFont::mono, false, ui::TruncationMode::tail},
        {"sensitive code is not",
         ClipDescriptor(sampleSummary(ContentKind::code, "let x = 1", std::nullopt, Sensitivity::sensitive), std::nullopt,
                        std::optional<ClipAnalysis>()),
         TavloFont::body, false, ui::TruncationMode::tail},
        {"JSON keeps the proportional style",
         ClipDescriptor(sampleSummary(ContentKind::json, "{}"), std::nullopt, std::optional<ClipAnalysis>()), TavloFont::body, false,
         ui::TruncationMode::tail},
        {"a title of the user's own is semibold", ClipDescriptor(titled, std::nullopt, std::optional<ClipAnalysis>()),
         TavloFont::bodyEmphasis, false, ui::TruncationMode::tail},
        {"a link loses its middle",
         ClipDescriptor(sampleSummary(ContentKind::link, "https://example.com/a"), std::nullopt, std::optional<ClipAnalysis>()),
         TavloFont::body, false, ui::TruncationMode::middle},
        {"a missing file is greyed", ClipDescriptor(movie, gone, std::optional<ClipAnalysis>()), TavloFont::body, true,
         ui::TruncationMode::middle},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Compares identity, not looks: titleStyle has to return a reference to the shared
        // TavloFont style, and an equal copy would not pass.
        EXPECT_EQ(&ClipRow::titleStyle(test.descriptor), &test.style);
        EXPECT_EQ(test.descriptor.titleTruncation(), test.truncation);
        // One environment both draws the row and resolves the expected tokens, so that the colours
        // compared belong to the same appearance.
        const ui::EnvironmentValues environment = cardEnvironment();
        const ui::DisplayList list = ui::drawn(ClipRow{test.descriptor}, {400, 400}, environment);
        const std::vector<const ui::TextItem*> texts = list.all<ui::TextItem>();
        // Stops the test before texts[0] and texts.back() are read. With a single text the two
        // would be the same item, and the title would be checked against the meta colour.
        ASSERT_GE(texts.size(), 2U);
        EXPECT_EQ(texts[0]->font, test.style.font(TavloTextScale::medium));
        const TavloColorToken& titleColour = test.secondaryColour ? TavloColor::textSecondary() : TavloColor::textPrimary();
        // std::get throws if the paint holds something other than a plain colour, so a gradient
        // here would fail the test too.
        EXPECT_EQ(std::get<ui::Color>(texts[0]->paint), titleColour.resolve(environment));
        const TavloColorToken& metaColour = test.secondaryColour ? TavloColor::statusProblemInk() : TavloColor::textSecondary();
        // The meta line is taken to be the last text drawn, as the title is the first; a text
        // drawn after it would be checked in its place.
        EXPECT_EQ(std::get<ui::Color>(texts.back()->paint), metaColour.resolve(environment));
    }
}

TEST(ClipRow, TheCompactMetaTextGivesWayBeforeTheTitle)
{
    const ClipDescriptor note(sampleSummary(ContentKind::text, "Quarterly report draft"), std::nullopt, std::optional<ClipAnalysis>());
    const ui::LayoutDump wide = ui::layOut(ClipRow{note}, {600, 100}, cardEnvironment(ClipCardDensity::compact));
    EXPECT_EQ(wide.find("meta").text->text, "Firefox \u00b7 2 hr. ago");
    EXPECT_EQ(wide.find("title").text->text, "Quarterly report draft");

    // The same clip in 260 points instead of 600. The width has to be too small for both texts yet
    // enough for the whole title, since a row that shortened both would fail the first check and
    // one that shortened neither the second.
    const ui::LayoutDump narrow = ui::layOut(ClipRow{note}, {260, 100}, cardEnvironment(ClipCardDensity::compact));
    EXPECT_FALSE(narrow.find("title").text->truncated);
    EXPECT_TRUE(narrow.find("meta").text->truncated);

    // Two lines: the subtitle under the title, against the fixed now.
    const ui::LayoutDump twoLines = ui::layOut(ClipRow{note}, {600, 100}, cardEnvironment());
    // The expected text is computed with a set locale and the sample time, so the result does not
    // drift with the clock. The next check looks for a literal part, which a subtitle wrong on
    // both sides would lack.
    EXPECT_EQ(twoLines.find("meta").text->text, note.subtitle(Locale("en_US"), testing::sampleNow));
    EXPECT_NE(twoLines.find("meta").text->text.find("2 hr. ago"), std::string::npos);
}

} // namespace
} // namespace tavlo
