// CSV and TSV tables: the sniffed delimiter, quoting, blank lines, and the bounds on rows and
// fields.
#include "TavloPreviews/CSVTable.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(CSVTableTests, ReadsRowsFieldsAndQuoting)
{
    struct Case {
        std::string text;
        Rows rows;
        std::int64_t columnCount;
        // Left out in the rows split by a comma or semicolon, so only the row that splits on tabs
        // sets it.
        bool isTabSeparated = false;
    };
    // The first line alone picks the delimiter: in "a;b;c\n1,2" it is the semicolon, so "1,2"
    // stays one field and two empty ones pad the row to 3. A row that holds a single empty field
    // is dropped, even when written as a quoted empty string, while "," has two fields and is
    // kept. An unclosed quote runs to the end of the text.
    const std::vector<Case> cases{
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, 2},
        {"a;b;c\n1,2", {{"a", "b", "c"}, {"1,2", "", ""}}, 3},
        {"a\tb,c", {{"a\tb", "c"}}, 2},
        {"a\tb\n1\t2", {{"a", "b"}, {"1", "2"}}, 2, true},
        {"x", {{"x"}}, 1},
        {"\"a,b\",c", {{"a,b", "c"}}, 2},
        {"\"line\none\",2", {{"line\none", "2"}}, 2},
        {"\"a\"\"b\"", {{"a\"b"}}, 1},
        {"a\"b", {{"a\"b"}}, 1},
        {"\"a\"b", {{"ab"}}, 1},
        {"a\n\nb", {{"a"}, {"b"}}, 1},
        {",", {{"", ""}}, 2},
        {"a,b\n1,2,3,4,5", {{"a", "b", "", "", ""}, {"1", "2", "3", "4", "5"}}, 5},
        {"a,b\rc,d", {{"a", "b"}, {"c", "d"}}, 2},
        {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, 2},
        {"\"\"", {}, 0},
        {"\"\"\n\"\"", {}, 0},
        {"   ", {{"   "}}, 1},
        {"\"open,quote\nstays", {{"open,quote\nstays"}}, 1},
        {"a,\"b\"", {{"a", "b"}}, 2},
        {"e\u0301,\",\u0301\"", {{"e\u0301", ",\u0301"}}, 2}, // a comma with a mark is text
        {"", {}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const CSVTable table = CSVTable::parse(test.text, true);
        EXPECT_EQ(table.rows, test.rows);
        // The total and the kept rows agree here because no case comes near the limit of 200 kept
        // rows.
        EXPECT_EQ(table.rowCount, static_cast<std::int64_t>(test.rows.size()));
        EXPECT_EQ(table.columnCount, test.columnCount);
        EXPECT_EQ(table.isTabSeparated, test.isTabSeparated);
        EXPECT_TRUE(table.isComplete);
    }
}

TEST(CSVTableTests, SniffsTheCommonestDelimiterOfTheFirstLine)
{
    // One comma and one tab tie, and the comma wins. Further down a tab wins its tie with a
    // semicolon, and a line with no delimiter at all falls back to the comma.
    EXPECT_EQ(CSVTable::sniffDelimiter("a,b\tc"), ',');
    EXPECT_EQ(CSVTable::sniffDelimiter("a\tb\tc,d"), '\t');
    EXPECT_EQ(CSVTable::sniffDelimiter("a;b;c,d\te"), ';');
    EXPECT_EQ(CSVTable::sniffDelimiter("a\tb;c"), '\t');
    EXPECT_EQ(CSVTable::sniffDelimiter("plain"), ',');
    // A lone carriage return does not end the sniffed line.
    EXPECT_TRUE(CSVTable::parse("a;b\rc\td\te", false).isTabSeparated);
    // The flag repeats the second argument of parse; it is not worked out from the text.
    EXPECT_FALSE(CSVTable::parse("a;b\rc\td\te", false).isComplete);
}

TEST(CSVTableTests, KeepsTwoHundredRowsOfThirtyTwoFieldsAndCountsTheRest)
{
    std::string lines;
    for (int row = 0; row < 250; ++row)
        lines += "r" + std::to_string(row) + ",x\n";
    const CSVTable tall = CSVTable::parse(lines, true);
    EXPECT_EQ(tall.rowCount, 250);
    // The size must be known before back() is used. The kept rows are the first 200, r0 to r199,
    // while rowCount goes on counting to 250.
    ASSERT_EQ(tall.rows.size(), 200U);
    EXPECT_EQ(tall.rows.back().front(), "r199");

    // Builds 40 fields: "a" and then the numbers 1 to 39. The first 32 are kept, so the last kept
    // field is "31", and the short second row is padded to the same width.
    std::string wide = "a";
    for (int field = 1; field < 40; ++field)
        wide += "," + std::to_string(field);
    const CSVTable table = CSVTable::parse(wide + "\n1,2", true);
    EXPECT_EQ(table.columnCount, 32);
    ASSERT_EQ(table.rows.size(), 2U);
    EXPECT_EQ(table.rows[0].size(), 32U);
    EXPECT_EQ(table.rows[0].back(), "31");
    EXPECT_EQ(table.rows[1].size(), 32U);

    // A row beyond the kept ones still widens the table.
    const CSVTable late = CSVTable::parse(lines + wide, true);
    // The wide line is row 251 and is not kept itself, yet its width, cut to 32, pads the kept
    // two-field rows.
    EXPECT_EQ(late.rowCount, 251);
    EXPECT_EQ(late.columnCount, 32);
    EXPECT_EQ(late.rows.front().size(), 32U);
}

TEST(CSVTableTests, ALineOfAMillionDelimitersKeepsOnlyTheFieldsItShows)
{
    // A million commas separate 1,000,001 empty fields. The row has more than one field, so it
    // does not count as blank, and only 32 of the fields are stored.
    const CSVTable table = CSVTable::parse(std::string(1'000'000, ','), true);
    EXPECT_EQ(table.rowCount, 1);
    EXPECT_EQ(table.columnCount, 32);
    EXPECT_EQ(table.rows, Rows{std::vector<std::string>(32)});
}

} // namespace
} // namespace tavlo
