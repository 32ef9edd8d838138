// The code, CSV and JSON details with the fixed-advance measurer: the gutter and the prompt, the
// column widths and stripes of a table, the outline's rows and its keyboard.
#include "CardTesting.h"
#include "PreviewTree.h"

#include "TavloPreviews/CSVDetail.h"
#include "TavloPreviews/CodeDetail.h"
#include "TavloPreviews/JSONOutline.h"
#include "TavloPreviews/JSONParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using previews::JSONNode;
using testing::cardEnvironment;

SyntaxRun::Line plainLine(std::string text)
{
    return text.empty() ? SyntaxRun::Line{} : SyntaxRun::Line{{std::move(text), TavloSyntaxColor::plain}};
}

TEST(CodeDetail, NumbersEveryLineInTheGutterAndPromptsTheFirst)
{
    std::vector<SyntaxRun::Line> lines(1000, plainLine("x = 1"));
    lines[1] = plainLine("");
    // Laid out whole, as a static rendering lays it out, so that every line is built.
    const ui::LayoutDump dump =
        ui::layOut(CodeDetail{lines, "$ "}, {640, 400}, cardEnvironment().with(previews::env::clipPreviewRendersStatically, true));
    const auto texts = testing::textsOf(dump);
    ASSERT_EQ(texts.size(), 2000U);
    EXPECT_EQ(texts[0], "1");
    EXPECT_EQ(texts[1], "$ x = 1");
    EXPECT_EQ(texts[2], "2"); // a blank line keeps its number
    EXPECT_EQ(texts[5], "x = 1"); // no prompt after the first line
    EXPECT_EQ(texts[1998], "1000"); // no grouping separator
    // Numbers stand right-aligned in the 32-point gutter, the line 8 points after it.
    const ui::LayoutDump::Node* one = testing::textNode(dump, "1");
    const ui::LayoutDump::Node* thousand = testing::textNode(dump, "1000");
    EXPECT_NEAR(one->frame.maxX(), thousand->frame.maxX(), 1e-9);
    EXPECT_NEAR(testing::textNode(dump, "$ x = 1")->frame.minX() - one->frame.maxX(), CodeDetail::gutterSpacing, 1e-9);
    // A blank row keeps the minimum height of a line.
    const ui::LayoutDump::Node* two = testing::textNode(dump, "2");
    EXPECT_GE(testing::textNode(dump, "3")->frame.minY() - two->frame.minY(), 16 - 1e-9);
}

TEST(CodeDetail, LongLinesKeepTheirLengthAndReadLeftToRight)
{
    const std::string wide(300, 'w');
    const ui::LayoutDump dump = ui::layOut(CodeDetail{{plainLine(wide)}, std::nullopt}, {200, 100},
                                           cardEnvironment().with(ui::env::layoutDirection, ui::LayoutDirection::rightToLeft));
    const ui::LayoutDump::Node* line = testing::textNode(dump, wide);
    ASSERT_NE(line, nullptr);
    EXPECT_GT(line->frame.width(), 200);
    EXPECT_LT(testing::textNode(dump, "1")->frame.minX(), line->frame.minX());
}

TEST(CSVDetail, WorksOutColumnWidthsFromTheFirst50Rows)
{
    CSVTable table;
    table.columnCount = 3;
    table.rows = {{"0123456789", std::string(40, 'c'), ""}};
    for (int index = 0; index < 60; ++index)
        table.rows.push_back({"a", "b", ""});
    table.rows[51][0] = std::string(100, 'z'); // row 51 is not sampled
    const std::vector<double> widths = CSVDetail::columnWidths(table);
    ASSERT_EQ(widths.size(), 3U);
    EXPECT_NEAR(widths[0], 97, 1e-9);
    EXPECT_NEAR(widths[1], 240, 1e-9);
    EXPECT_NEAR(widths[2], 20, 1e-9);
}

TEST(CSVDetail, LaysRowsOutAsWideAsTheirCellsWithStripes)
{
    CSVTable table;
    table.columnCount = 2;
    table.rows = {{"name", "age"}, {"Ada", "36"}, {"Alan"}, {"Grace", "85", "extra"}};
    const ui::LayoutDump dump =
        ui::layOut(CSVDetail{table}, {640, 400}, cardEnvironment().with(previews::env::clipPreviewRendersStatically, true));
    const ui::LayoutDump::Node& header = dump.find("csv.header");
    EXPECT_NEAR(header.frame.height(), CSVDetail::rowHeight, 1e-9);
    // The short row ends early; the extra cell takes its natural width after the last column.
    const ui::LayoutDump::Node* alan = testing::textNode(dump, "Alan");
    const ui::LayoutDump::Node* extra = testing::textNode(dump, "extra");
    ASSERT_NE(alan, nullptr);
    ASSERT_NE(extra, nullptr);
    const auto widths = CSVDetail::columnWidths(table);
    EXPECT_NEAR(extra->frame.minX() - 8, widths[0] + widths[1], 1e-6);
    EXPECT_EQ(testing::textsOf(dump), (std::vector<std::string>{"name", "age", "Ada", "36", "Alan", "Grace", "85", "extra"}));
}

JSONNode parsed(std::string_view text)
{
    return previews::JSONParser::parse(text).root();
}

std::vector<std::string> idsOf(const std::vector<JSONOutline::Row>& rows)
{
    std::vector<std::string> ids;
    for (const auto& row : rows)
        ids.push_back(row.id);
    return ids;
}

TEST(JSONOutline, ListsTheOpenMembersInDocumentOrder)
{
    const JSONNode root = parsed(R"({"name": "Tavlo", "tags": ["a", {"deep": 1}], "n": null})");
    EXPECT_EQ(idsOf(JSONOutline::visibleRows(root, {""})), (std::vector<std::string>{"/name", "/tags", "/n"}));
    EXPECT_EQ(idsOf(JSONOutline::visibleRows(root, {"", "/tags", "/tags/1"})),
              (std::vector<std::string>{"/name", "/tags", "/tags/0", "/tags/1", "/tags/1/deep", "/n"}));
    // Closing keeps open descendants for when the member opens again.
    EXPECT_EQ(idsOf(JSONOutline::visibleRows(root, {"", "/tags/1"})), (std::vector<std::string>{"/name", "/tags", "/n"}));
    // An empty root is one row of its own.
    const auto empty = JSONOutline::visibleRows(parsed("{}"), {""});
    ASSERT_EQ(empty.size(), 1U);
    EXPECT_EQ(empty.front().id, "/");
    EXPECT_EQ(empty.front().member.key, "");

    const ui::LayoutDump dump = ui::layOut(JSONOutline{parsed(R"({"s": "abcdefghijklmnopq", "t": "abcdefghijklmnop", "a": [1, 2]})")},
                                           {640, 400}, cardEnvironment());
    EXPECT_EQ(testing::textsOf(dump), (std::vector<std::string>{"s: \"abcdefghijklmnop\u2026\"", "t: \"abcdefghijklmnop\"", "a: [2]"}));
}

TEST(JSONOutline, BuildsOnlyTheRowsNearTheWellsVisiblePart)
{
    std::string text = "{";
    for (int member = 0; member < 1000; ++member)
        text += (member > 0 ? ", \"" : "\"") + std::to_string(member) + "\": " + std::to_string(member);
    testing::PreviewTree tree(JSONOutline{parsed(text + "}")}, {640, 400}, cardEnvironment());
    tree.settle();
    const auto texts = testing::textsOf(tree.dump());
    // 400 points show 18 rows of 22.
    EXPECT_LT(texts.size(), 60U);
    EXPECT_GE(texts.size(), 18U);
    EXPECT_EQ(texts.front(), "0: 0");
}

TEST(JSONOutline, MovesTheCursorAndOpensAndClosesFromTheKeyboard)
{
    const JSONNode root = parsed(R"({"a": {"b": {"c": 1}}, "z": 2})");
    JSONOutline::Navigation navigation;
    const auto rows = [&] { return JSONOutline::visibleRows(root, navigation.expanded); };
    EXPECT_TRUE(navigation.moveUp());
    EXPECT_EQ(navigation.cursor, 0);
    EXPECT_TRUE(navigation.expandAtCursor(rows())); // opens "/a"
    EXPECT_TRUE(navigation.moveDown(rows()));
    EXPECT_EQ(rows()[static_cast<std::size_t>(navigation.cursor)].id, "/a/b");
    EXPECT_TRUE(navigation.expandAtCursor(rows()));
    EXPECT_TRUE(navigation.moveDown(rows()));
    EXPECT_EQ(rows()[static_cast<std::size_t>(navigation.cursor)].id, "/a/b/c");
    // Left on a closed row steps to its parent; on an open one it closes it.
    EXPECT_TRUE(navigation.collapseOrParent(rows()));
    EXPECT_EQ(rows()[static_cast<std::size_t>(navigation.cursor)].id, "/a/b");
    EXPECT_TRUE(navigation.collapseOrParent(rows()));
    EXPECT_EQ(idsOf(rows()), (std::vector<std::string>{"/a", "/a/b", "/z"}));
    // Down on the last row stays; a closed top-level row's Left is handled and changes nothing.
    navigation.moveDown(rows());
    navigation.moveDown(rows());
    EXPECT_EQ(navigation.cursor, 2);
    const JSONOutline::Navigation before = navigation;
    EXPECT_TRUE(navigation.collapseOrParent(rows()));
    EXPECT_EQ(navigation, before);
    // A cursor past the last row passes Right and Left on; Down brings it back to the last row.
    navigation.cursor = 7;
    EXPECT_FALSE(navigation.expandAtCursor(rows()));
    EXPECT_FALSE(navigation.collapseOrParent(rows()));
    navigation.moveDown(rows());
    EXPECT_EQ(navigation.cursor, 2);
}

} // namespace
} // namespace tavlo
