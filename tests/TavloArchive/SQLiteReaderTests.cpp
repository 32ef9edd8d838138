/*
 * Checks how SQLite values turn into C++ ones, and how the reader binds, reads, limits and fails.
 * The conversion table needs no database; the other tests write one into a temporary folder with
 * plain SQL and then open a reader on it. Failures are compared by SQLite result code, which tells
 * apart an error in opening, preparing or stepping. Limits are set for the reader when it is
 * opened, except the value limit of `eachRow`, which is given with the call.
 */
#include "ForeignDatabase.h"

#include "TestSupport/TemporaryDirectory.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace tavlo::testing {
namespace {

using Value = SQLiteReader::Value;

// Text has to be a number from end to end, so surrounding space or trailing letters give nothing.
// Reals are cut toward zero, -3.9 to -3, and give no integer when out of range, as 1e19 does.
// Blobs never become numbers, but they read as text when their bytes are valid UTF-8.
TEST(SQLiteValueTest, ConvertsOnlyWhatReadsWhole)
{
    struct Case {
        Value value;
        std::optional<std::int64_t> int64;
        std::optional<double> real;
        std::optional<std::string> text;
    };
    // The integer and double columns can differ for one text: "9223372036854775808" is one more
    // than the largest 64-bit integer, so only the double exists, and "0x10" is 16 as a double but
    // no integer.
    const Case cases[] = {
        {integerValue(-7), -7, -7.0, "-7"},
        {realValue(3.9), 3, 3.9, std::nullopt},
        {realValue(-3.9), -3, -3.9, std::nullopt},
        {realValue(1e19), std::nullopt, 1e19, std::nullopt},
        {realValue(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min(), -9223372036854775808.0, std::nullopt},
        {textValue("+42"), 42, 42.0, "+42"},
        {textValue("-0"), 0, -0.0, "-0"},
        {textValue(" 1"), std::nullopt, std::nullopt, " 1"},
        {textValue("1 "), std::nullopt, std::nullopt, "1 "},
        {textValue("1_000"), std::nullopt, std::nullopt, "1_000"},
        {textValue("-"), std::nullopt, std::nullopt, "-"},
        {textValue(""), std::nullopt, std::nullopt, ""},
        {textValue("9223372036854775808"), std::nullopt, 9223372036854775808.0, "9223372036854775808"},
        {textValue("1e3"), std::nullopt, 1000.0, "1e3"},
        {textValue("0x10"), std::nullopt, 16.0, "0x10"},
        {textValue("12abc"), std::nullopt, std::nullopt, "12abc"},
        {textValue("\t2"), std::nullopt, std::nullopt, "\t2"},
        {blobValue("abc"), std::nullopt, std::nullopt, "abc"},
        {blobValue("\xFF\xFE"), std::nullopt, std::nullopt, std::nullopt},
        {nullValue(), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text.value_or("(no text)"));
        EXPECT_EQ(test.value.int64Value(), test.int64);
        EXPECT_EQ(test.value.doubleValue(), test.real);
        EXPECT_EQ(test.value.stringValue(), test.text);
    }
    // NaN is unequal to itself, so these cases could not pass the table's comparisons and are
    // checked apart.
    EXPECT_FALSE(realValue(std::nan("")).int64Value());
    EXPECT_TRUE(std::isnan(*textValue("nan").doubleValue()));
    EXPECT_TRUE(std::isinf(*textValue("-Infinity").doubleValue()));
}

class SQLiteReaderTest : public ::testing::Test {
protected:
    // The SQL has to run before the reader is made, since the reader does not create a missing
    // file.
    SQLiteReader open(const std::string& sql, SQLiteReader::Bounds bounds = {})
    {
        runSQL(file, sql);
        return SQLiteReader(file, bounds);
    }

    // Declared before `file`, whose initializer uses it; members are initialized in the order of
    // their declaration.
    TemporaryDirectory folder;
    std::filesystem::path file = folder / "Storage.sqlite";
};

TEST_F(SQLiteReaderTest, BindsEveryKindAndReadsItBack)
{
    const SQLiteReader reader = open("CREATE TABLE t(a);");
    // The text is built with an explicit length of 5, because a plain literal would already end at
    // the NUL and leave nothing to test.
    const std::vector<SQLiteReader::Row> rows = reader.rows(
        "SELECT ? AS i, ? AS r, ? AS t, ? AS b, ? AS n, ? AS e, x'' AS z",
        {integerValue(-5), realValue(2.5), textValue(std::string("ab\0cd", 5)), blobValue("\x01\x02"), nullValue(), blobValue("")});
    ASSERT_EQ(rows.size(), 1u);
    const SQLiteReader::Row& row = rows.front();
    EXPECT_EQ(row.at("i"), integerValue(-5));
    EXPECT_EQ(row.at("r"), realValue(2.5));
    EXPECT_EQ(row.at("t"), textValue("ab")) << "a text binds up to its first NUL";
    EXPECT_EQ(row.at("b"), blobValue("\x01\x02"));
    EXPECT_EQ(row.at("n"), nullValue());
    // SQLite takes a null pointer as null when binding a blob, and returns a null pointer when
    // reading an empty one, so both directions have to keep empty and null apart.
    EXPECT_EQ(row.at("e"), blobValue("")) << "an empty buffer binds a zero-length blob";
    EXPECT_EQ(row.at("z"), blobValue("")) << "a zero-length blob reads as a blob, not as null";
}

TEST_F(SQLiteReaderTest, ReadsRowsInOrderAndTheLaterOfTwoEqualNames)
{
    const SQLiteReader reader = open("CREATE TABLE t(k INTEGER PRIMARY KEY, v TEXT);"
                                     "INSERT INTO t VALUES (2, 'b'), (1, 'a'), (3, 'c');");
    // Both result columns are called `v`. A row is keyed by name, so it holds one entry, and the
    // later column `k` wins: 3 and then 2, not the letters.
    const auto rows = reader.rows("SELECT v, k AS v FROM t WHERE k >= ? ORDER BY k DESC", {integerValue(2)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 1u);
    EXPECT_EQ(rows[0].at("v"), integerValue(3));
    EXPECT_EQ(rows[1].at("v"), integerValue(2));
    EXPECT_EQ(reader.columns("t"), (std::set<std::string>{"k", "v"}));
    // An unknown table gives an empty set, not an error.
    EXPECT_TRUE(reader.columns("missing").empty());
}

TEST_F(SQLiteReaderTest, FailsWithTheCodeOfTheCallThatFailed)
{
    const SQLiteReader reader = open("CREATE TABLE t(a);");
    // SQLite prepares a text of comments without an error but yields no statement, so the reader
    // fails with code 0.
    EXPECT_EQ(failureCode([&] { reader.rows("  -- only a comment", {}); }), 0);
    EXPECT_EQ(failureCode([&] { reader.rows("SELECT * FROM missing", {}); }), SQLITE_ERROR);
    EXPECT_EQ(failureCode([&] { reader.rows("INSERT INTO t VALUES (1)", {}); }), SQLITE_READONLY);
    // This overflows while the statement runs, not while it is prepared, so it covers a failure of
    // the step itself.
    EXPECT_EQ(failureCode([&] { reader.rows("SELECT abs(-9223372036854775807 - 1)", {}); }), SQLITE_ERROR)
        << "a step that fails drops the rows";

    EXPECT_EQ(failureCode([&] { SQLiteReader(folder / "none.sqlite"); }), SQLITE_CANTOPEN);
    {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the reader opens the file.
        std::ofstream(folder / "notes.txt") << "not a database, only some words of text that fill a page";
    }
    // Opening succeeds, because SQLite does not look at a file's content until a statement needs
    // it. The failure comes with the first query.
    const SQLiteReader text(folder / "notes.txt");
    EXPECT_EQ(failureCode([&] { text.rows("SELECT 1 FROM sqlite_schema", {}); }), SQLITE_NOTADB);
}

TEST_F(SQLiteReaderTest, StepsRowByRowAndStopsWhenAsked)
{
    const SQLiteReader reader = open("CREATE TABLE t(k INTEGER PRIMARY KEY, v);"
                                     "INSERT INTO t VALUES (1, x'0102030405'), (2, 'long text'), (3, x'01'), (4, 'x');");
    std::vector<Value> seen;
    // The limit is 4 bytes: the blob of 5 and the text of 9 arrive as null, while x'01' is kept.
    // The callback gets the row by non-const reference so it can move values out, and ends the
    // walk by returning false at the third.
    reader.eachRow("SELECT v FROM t ORDER BY k", {}, 4, [&](SQLiteReader::Row& row) {
        seen.push_back(std::move(row.at("v")));
        return seen.size() < 3;
    });
    EXPECT_EQ(seen, (std::vector<Value>{nullValue(), nullValue(), blobValue("\x01")}))
        << "values beyond the limit read as null; the fourth row is never read";
}

TEST_F(SQLiteReaderTest, InterruptsAStatementThatRunsPastItsTime)
{
    // The `ORDER BY` in the query makes SQLite collect every row before it returns the first, and
    // the view never runs out of rows. A deadline checked between rows would never be reached, so
    // the step itself has to be interrupted.
    const SQLiteReader reader = open("CREATE VIEW endless AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                                     "SELECT x AS Z_PK FROM n;",
                                     {.statementTime = std::chrono::milliseconds(100)});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(failureCode([&] { reader.rows("SELECT Z_PK FROM endless ORDER BY Z_PK", {}); }), SQLITE_INTERRUPT);
    // Far above the 100 milliseconds allowed, so a slow machine does not fail the test.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(reader.rows("SELECT 1 AS one", {}).size(), 1u) << "the next call has a deadline of its own";
}

TEST_F(SQLiteReaderTest, RefusesValuesBeyondItsLength)
{
    // The row is inserted before the reader exists, so the reader's limit of 65536 bytes does not
    // hinder storing the 70000.
    const SQLiteReader reader = open("CREATE TABLE t(v); INSERT INTO t VALUES (zeroblob(70000)), (x'01');", {.valueLength = 65536});
    EXPECT_EQ(failureCode([&] { reader.rows("SELECT v FROM t", {}); }), SQLITE_TOOBIG);
    EXPECT_EQ(reader.rows("SELECT length(v) AS n FROM t ORDER BY n", {}).size(), 2u) << "a length is read without building the value";
}

} // namespace
} // namespace tavlo::testing
