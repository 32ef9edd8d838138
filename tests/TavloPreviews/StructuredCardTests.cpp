// The JSON, CSV and identifier cards with the fixed-advance measurer: the outline's header and
// rows, value previews, leaf chevrons kept invisible in their place, the invalid form and the
// fallbacks; the CSV grid's rows, columns, widths and header band; identifier groups and the
// lines they may take.
#include "TavloPreviews/CardTesting.h"

#include "TavloPreviews/CSVCard.h"
#include "TavloPreviews/IdentifierCard.h"
#include "TavloPreviews/JSONCard.h"

#include "TavloDesign/TavloTypeColor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using previews::JSONNode;
using testing::cardEnvironment;
using testing::metricsOf;
using testing::sampleSummary;

// Lays out the JSON, CSV and identifier cards over clips built here and compares their drawn texts
// in order, so an expected list fixes both content and sequence. The analysis runs at once while
// the clip is built, or is left out to reach a card's fallback. Static helpers of the cards, such
// as value previews, column widths and identifier groups, are checked directly on small inputs.
// What a layout does not tell, such as a hidden chevron or the header's colour, is read from the
// display list. Tests that vary the density give it to both the card's metrics and the
// environment.
ClipDescriptor analysedClip(ContentKind kind, std::string text, std::optional<Facet> facet = std::nullopt, bool analysed = true)
{
    const ClipSummary summary = sampleSummary(kind, std::move(text), std::move(facet));
    return ClipDescriptor(summary, std::nullopt, analysed ? std::optional(ClipAnalysis::analyze(summary)) : std::nullopt);
}

// The default fits comfortable metrics; a caller whose card has other metrics has to pass the
// matching density as well.
std::vector<std::string> cardTexts(const ui::View& card, ClipCardDensity density = ClipCardDensity::comfortable)
{
    return testing::textsOf(ui::layOut(card, {400, 400}, cardEnvironment(density)));
}

// A count of 2 gives {"k0": 0, "k1": 1}: the separator goes in front of each key but the first, so
// none trails, which JSON would not allow. A count of 0 gives {}.
std::string objectOfKeys(int count)
{
    std::string text = "{";
    for (int key = 0; key < count; ++key)
        text += (key == 0 ? "\"k" : ", \"k") + std::to_string(key) + "\": " + std::to_string(key);
    return text + "}";
}

TEST(JSONCard, OutlinesTheTopLevel)
{
    // The header counts the ten keys although 7 or 3 rows follow, so the total is independent of
    // the cut. Array items take their index as key, and nested containers show their number of
    // entries, as in "0: {1}". The invalid text breaks at its third line, where a bare 2 stands in
    // place of a key; its lines are then shown as one text, cut to the same 7 or 3.
    const struct {
        std::string name;
        std::string text;
        ClipCardDensity density;
        std::vector<std::string> texts;
    } cases[] = {
        {"ten keys show the first 7",
         objectOfKeys(10),
         ClipCardDensity::comfortable,
         {"Object \u00b7 10 keys", "k0: 0", "k1: 1", "k2: 2", "k3: 3", "k4: 4", "k5: 5", "k6: 6"}},
        {"3 on compact cards", objectOfKeys(10), ClipCardDensity::compact, {"Object \u00b7 10 keys", "k0: 0", "k1: 1", "k2: 2"}},
        {"an array of two objects", "[{\"a\": 1}, {}]", ClipCardDensity::comfortable, {"Array \u00b7 2 items", "0: {1}", "1: {0}"}},
        {"a string root has no key", "\"just text\"", ClipCardDensity::comfortable, {"Value", "\"just text\""}},
        {"an empty object", "{}", ClipCardDensity::comfortable, {"Object \u00b7 0 keys"}},
        {"an invalid text: the strip over 7 lines",
         "{\n\"a\": 1,\n2\n3\n4\n5\n6\n7\n8\n9",
         ClipCardDensity::comfortable,
         {"Invalid at line 3", "{\n\"a\": 1,\n2\n3\n4\n5\n6"}},
        {"3 on compact cards", "{\n\"a\": 1,\n2\n3\n4\n5\n6\n7\n8\n9", ClipCardDensity::compact, {"Invalid at line 3", "{\n\"a\": 1,\n2"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(cardTexts(JSONCard{analysedClip(ContentKind::json, test.text), metricsOf(test.density)}, test.density), test.texts);
    }
    // Without analysis, the code card.
    EXPECT_EQ(
        cardTexts(JSONCard{analysedClip(ContentKind::json, "{\"a\": 1}", std::nullopt, false), metricsOf(ClipCardDensity::comfortable)}),
        (std::vector<std::string>{"{\"a\": 1}"}));
}

TEST(JSONCard, PreviewsValuesOnOneLine)
{
    // Strings are cut after 16 characters: the 17 of "seventeen chars!!" lose the last one and
    // gain an ellipsis inside the quotes. The accented string is more than 16 bytes long and stays
    // whole, so characters are counted and not bytes. Numbers keep their source spelling, "1.50e3"
    // and not 1500.
    const struct {
        JSONNode node;
        std::string text;
        TavloSyntaxColor role;
    } cases[] = {
        {JSONNode::object({}), "{0}", TavloSyntaxColor::punctuation},
        {JSONNode::array({JSONNode::null(), JSONNode::null()}), "[2]", TavloSyntaxColor::punctuation},
        {JSONNode::string("sixteen chars ok"), "\"sixteen chars ok\"", TavloSyntaxColor::string},
        {JSONNode::string("seventeen chars!!"), "\"seventeen chars!\u2026\"", TavloSyntaxColor::string},
        {JSONNode::string("\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7"),
         "\"\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\"", TavloSyntaxColor::string},
        {JSONNode::number("1.50e3"), "1.50e3", TavloSyntaxColor::number},
        {JSONNode::boolean(false), "false", TavloSyntaxColor::number},
        {JSONNode::null(), "null", TavloSyntaxColor::number},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const SyntaxRun run = JSONCard::previewText(test.node);
        EXPECT_EQ(run.text, test.text);
        EXPECT_EQ(run.role, test.role);
    }
}

TEST(JSONCard, LeafChevronsAreInvisibleButKeepTheirPlace)
{
    const ClipDescriptor mixed = analysedClip(ContentKind::json, "{\"list\": [1], \"leaf\": 2}");
    const ui::LayoutDump dump = ui::layOut(JSONCard{mixed, metricsOf(ClipCardDensity::comfortable)}, {400, 400}, cardEnvironment());
    // The row texts hold key and preview in one string, so a node is found by both together.
    const ui::LayoutDump::Node* container = testing::textNode(dump, "list: [1]");
    const ui::LayoutDump::Node* leaf = testing::textNode(dump, "leaf: 2");
    ASSERT_NE(container, nullptr);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(container->frame.minX(), leaf->frame.minX());
    // Together with the equal left edges above, this shows that the leaf's text starts after the
    // room for a chevron and does not move into it.
    EXPECT_GT(leaf->frame.minX(), 12);
    // Only the container's chevron is drawn.
    const ui::DisplayList list = ui::drawn(JSONCard{mixed, metricsOf(ClipCardDensity::comfortable)}, {400, 400}, cardEnvironment());
    // Adds up how many symbols can be seen. Symbols less layers are those drawn outside an opacity
    // layer, and each layer adds its opacity back. With two chevrons and the leaf's in a layer of
    // opacity 0, this is 2 - 1 + 0 = 1; were both in layers of 1 and 0, it would be 2 - 2 + 1 = 1
    // as well.
    double visible = 0;
    for (const ui::LayerItem* layer : list.all<ui::LayerItem>())
        visible += layer->opacity;
    EXPECT_EQ(list.all<ui::SymbolItem>().size() - list.all<ui::LayerItem>().size() + visible, 1);
}

TEST(CSVCard, ShowsTheTopLeftCornerWithAHeaderBand)
{
    // 50 rows of 10 columns, well beyond what a card shows both ways. A cell names its own place,
    // so the first and last texts tell which corner was drawn.
    std::string table;
    for (int row = 0; row < 50; ++row) {
        for (int column = 0; column < 10; ++column)
            table += (column == 0 ? "" : ",") + std::string("r") + std::to_string(row) + "c" + std::to_string(column);
        table += "\n";
    }
    const Facet csv{FacetKind::csv, ""};
    // The row counts include the header. With four columns each, that makes 16 texts ending in
    // "r3c3", or 12 ending in "r2c3" on compact cards.
    for (const auto& [density, rows] : {std::pair{ClipCardDensity::comfortable, 4}, std::pair{ClipCardDensity::compact, 3}}) {
        SCOPED_TRACE(std::string(rawValue(density)));
        const std::vector<std::string> texts = cardTexts(CSVCard{analysedClip(ContentKind::text, table, csv), metricsOf(density)}, density);
        ASSERT_EQ(texts.size(), static_cast<std::size_t>(rows * 4));
        EXPECT_EQ(texts.front(), "r0c0");
        EXPECT_EQ(texts.back(), "r" + std::to_string(rows - 1) + "c3");
    }
    // Tab- and comma-separated tables with the same fields draw the same grid.
    const ClipDescriptor commas = analysedClip(ContentKind::text, "name,age\nAda,36\nAlan,41\n", csv);
    const ClipDescriptor tabs = analysedClip(ContentKind::text, "name\tage\nAda\t36\nAlan\t41\n", csv);
    const CardMetrics metrics = metricsOf(ClipCardDensity::comfortable);
    EXPECT_EQ(ui::layOut(CSVCard{commas, metrics}, {400, 400}, cardEnvironment()).text(),
              ui::layOut(CSVCard{tabs, metrics}, {400, 400}, cardEnvironment()).text());
    // The header's band spans its cells in the table kinds' fill; a hairline under every row.
    const ui::EnvironmentValues environment = cardEnvironment();
    const ui::DisplayList list = ui::drawn(CSVCard{commas, metrics}, {400, 400}, environment);
    const ui::Color band = TavloTypeColor::moss().fill.resolve(environment);
    std::vector<ui::Rect> bands;
    for (const ui::FillItem* fill : list.all<ui::FillItem>()) {
        // Takes the paint to be a plain colour; std::get throws if a fill holds another kind of
        // paint, which would end the test.
        if (std::get<ui::Color>(fill->paint) == band)
            bands.push_back(fill->path.bounds());
    }
    // Exactly one fill in this colour: the band runs under the whole header and is not made up of
    // one piece per cell.
    ASSERT_EQ(bands.size(), 1U);
    // The expected width follows from the card's own rule: "name" gives 0.7 * 4 * 11 + 12 = 42.8
    // and "age" 35.1, so the band is 77.9 wide.
    const std::vector<double> widths = CSVCard::columnWidths(CSVCard::visibleRows(commas.analysis()->csv->rows, false));
    EXPECT_NEAR(bands.front().width(), widths[0] + widths[1], 1e-9);
    EXPECT_EQ(bands.front().height(), 18);
    // Without a parsed table, the text card.
    EXPECT_EQ(cardTexts(CSVCard{analysedClip(ContentKind::text, "a,b\nc,d", csv, false), metrics}), (std::vector<std::string>{"a,b\nc,d"}));
}

TEST(CSVCard, ColumnsAreAsWideAsTheirLongestCellUpTo64Points)
{
    // Each character counts 0.7 * 11 = 7.7 points, with 12 added per column. "12345" gives 38.5 +
    // 12 = 50.5, while "abcdefg" would give 65.9 and is held at 64. A column of empty cells keeps
    // the bare 12, and the last row, which has a single cell, adds nothing to the columns it
    // lacks.
    const CSVCard::Rows rows{{"name", "", "abcdefg", "12345"}, {"Ada", "", "x", "1"}, {"x"}};
    EXPECT_EQ(CSVCard::columnWidths(rows), (std::vector<double>{0.7 * 4 * 11 + 12, 12, 64, 50.5}));
    // Cut to four columns; the shorter row stays at two cells and is not padded, so code reading
    // visible rows cannot assume equal lengths.
    const CSVCard::Rows wide{{"1", "2", "3", "4", "5", "6"}, {"a", "b"}};
    EXPECT_EQ(CSVCard::visibleRows(wide, false), (CSVCard::Rows{{"1", "2", "3", "4"}, {"a", "b"}}));
    // No rows means no columns, and not a single column of minimum width.
    EXPECT_TRUE(CSVCard::columnWidths({}).empty());
}

TEST(IdentifierCard, GroupsByTheFirstRuleThatApplies)
{
    // 64 hexadecimal digits, so the cut into eights comes out even; its first 40 serve as the
    // shorter digest.
    const std::string digest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    // A facet is not needed where the shape is clear: a UUID splits at its dashes, and 64 or 40
    // hexadecimal digits are cut into eights. With the hash facet the content is not checked, so
    // "not-hex-at-all" is cut too, into 8 and 6 characters. With one dash replaced, the UUID shape
    // no longer applies and the line stays one group, as the address and the version do. An empty
    // hash gives no groups, not one empty group.
    const struct {
        std::string name;
        std::string line;
        std::optional<FacetKind> facet;
        std::vector<std::string> groups;
    } cases[] = {
        {"a UUID", "123e4567-e89b-12d3-a456-426614174000", FacetKind::uuid, {"123e4567", "e89b", "12d3", "a456", "426614174000"}},
        {"a UUID without a facet",
         "123e4567-e89b-12d3-a456-426614174000",
         std::nullopt,
         {"123e4567", "e89b", "12d3", "a456", "426614174000"}},
        {"a digest",
         digest,
         FacetKind::hash,
         {"9f86d081", "884c7d65", "9a2feaa0", "c55ad015", "a3bf4f1b", "2b0b822c", "d15d6c15", "b0f00a08"}},
        {"a digest without a facet",
         digest,
         std::nullopt,
         {"9f86d081", "884c7d65", "9a2feaa0", "c55ad015", "a3bf4f1b", "2b0b822c", "d15d6c15", "b0f00a08"}},
        {"40 digits", digest.substr(0, 40), std::nullopt, {"9f86d081", "884c7d65", "9a2feaa0", "c55ad015", "a3bf4f1b"}},
        {"a short hash is still cut", "not-hex-at-all", FacetKind::hash, {"not-hex-", "at-all"}},
        {"an IPv6 address", "2001:0db8:85a3:0000:0000:8a2e:0370:7334", FacetKind::ipAddress, {"2001:0db8:85a3:0000:0000:8a2e:0370:7334"}},
        {"a version", "1.4.2", FacetKind::semver, {"1.4.2"}},
        {"36 characters with 3 dashes", "123e4567-e89b-12d3-a456x426614174000", std::nullopt, {"123e4567-e89b-12d3-a456x426614174000"}},
        {"an empty hash", "", FacetKind::hash, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(IdentifierCard::groups(test.line, test.facet), test.groups);
    }
    // The first non-blank line, trimmed, flows over at most the preset's code lines.
    const std::string many = "\n  " + digest + digest + digest + digest + digest + digest + "  \nnext";
    // Six digests are 384 digits, or 48 groups of eight. The same text takes 9 lines on one card
    // and 5 on the other, so the preset's limit decides where it stops.
    for (const auto& [density, lines] : {std::pair{ClipCardDensity::comfortable, 9}, std::pair{ClipCardDensity::compact, 5}}) {
        SCOPED_TRACE(std::string(rawValue(density)));
        // No analysis is made here: the card gets its groups from the clip's text and facet alone.
        const ClipDescriptor descriptor = analysedClip(ContentKind::text, many, Facet{FacetKind::hash, ""}, false);
        const ui::LayoutDump dump = ui::layOut(IdentifierCard{descriptor, metricsOf(density)}, {400, 400}, cardEnvironment(density));
        std::vector<double> rows;
        for (const ui::LayoutDump::Node* text : testing::nodesOf(dump, "Text")) {
            // Counts lines as distinct top edges, since groups on one line share theirs. Texts of
            // zero width are passed over, as they take up no visible line.
            if (text->frame.width() > 0 && std::find(rows.begin(), rows.end(), text->frame.minY()) == rows.end())
                rows.push_back(text->frame.minY());
        }
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(lines));
    }
}

} // namespace
} // namespace tavlo
