/*
 * Tests a single connection against a real database file: binding arguments, reading columns,
 * reusing statements, running batches and reporting errors. Many tests walk a table of named
 * cases, with SCOPED_TRACE identifying the failing one. Error cases call ADD_FAILURE right after
 * the call that must throw, then compare the SQLite code carried by the DatabaseError. Expected
 * values mostly come back through SQL itself, so they show what SQLite received and not just what
 * the C++ side sent.
 */
#include "DatabaseTestSupport.h"

#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"
#include "TestSupport/TemporaryDirectory.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

namespace tavlo {
namespace {

using testing::queryInt64;
using testing::queryTexts;

class ConnectionTest : public ::testing::Test {
protected:
    // Declared before the connection, which needs the path to open and, being destroyed first,
    // closes before the folder object goes away.
    testing::TemporaryDirectory folder;
    std::unique_ptr<Connection> connection = Connection::open(folder / "test.sqlite", {});
};

// The SQL literal SQLite makes of one bound argument.
template <typename Argument> std::string quoted(Connection& connection, const Argument& argument)
{
    // quote() writes text in quotes, blobs as X'..' and NULL as a bare word, so the result shows
    // the type as well as the value. The statement must be stepped before its column can be read.
    Statement statement = connection.query("SELECT quote(?)", argument);
    statement.step();
    return statement.text(0);
}

TEST_F(ConnectionTest, BindsEachKindOfArgumentAsItsSQLValue)
{
    struct Case {
        const char* name;
        std::function<std::string(Connection&)> bind;
        std::string expected;
    };
    // SQLite binds a null data pointer as NULL, and an empty vector may have one. The two empty
    // cases therefore check that emptiness survives binding as '' and X''. The text literal shows
    // quote() doubling the inner apostrophe.
    const std::vector<Case> cases = {
        {"null", [](Connection& c) { return quoted(c, nullptr); }, "NULL"},
        {"absent optional", [](Connection& c) { return quoted(c, std::optional<int>()); }, "NULL"},
        {"present optional", [](Connection& c) { return quoted(c, std::optional<int>(5)); }, "5"},
        {"bool", [](Connection& c) { return quoted(c, true); }, "1"},
        {"negative integer", [](Connection& c) { return quoted(c, std::int64_t{-9}); }, "-9"},
        {"double", [](Connection& c) { return quoted(c, 2.5); }, "2.5"},
        {"text literal", [](Connection& c) { return quoted(c, "it's"); }, "'it''s'"},
        {"empty text is not NULL", [](Connection& c) { return quoted(c, std::string()); }, "''"},
        {"empty blob is not NULL", [](Connection& c) { return quoted(c, std::vector<std::uint8_t>()); }, "X''"},
        {"byte array",
         [](Connection& c) {
             return quoted(c, std::array<std::uint8_t, 2>{0xAB, 0x01});
         },
         "X'AB01'"},
        {"std::byte vector", [](Connection& c) { return quoted(c, std::vector<std::byte>{std::byte{0x7F}}); }, "X'7F'"},
        {"database value", [](Connection& c) { return quoted(c, DatabaseValue(std::string("v"))); }, "'v'"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testCase.bind(*connection), testCase.expected);
    }
}

TEST_F(ConnectionTest, NumberedArgumentsAndListsTakeTheirPlaces)
{
    // The columns have no declared type, so SQLite converts nothing and each value keeps the type
    // it was bound with.
    connection->execute("CREATE TABLE t (a, b, c, d)");
    // "?1" used twice takes one argument.
    connection->execute("INSERT INTO t VALUES (?1, ?2, ?1, ?2)", 7, "x");
    // A list binds as consecutive arguments between the others.
    const StatementArguments middle = {DatabaseValue(std::int64_t{2}), DatabaseValue(std::string("three"))};
    // Three C++ arguments fill four placeholders: 1, then 2 and 'three' from the list, then 4.5.
    connection->execute("INSERT INTO t VALUES (?, ?, ?, ?)", 1, middle, 4.5);

    EXPECT_EQ(queryTexts(*connection,
                         "SELECT quote(a) || ',' || quote(b) || ',' || quote(c) || ',' || quote(d) "
                         "FROM t ORDER BY rowid"),
              (std::vector<std::string>{"7,'x',7,'x'", "1,2,'three',4.5"}));
}

TEST_F(ConnectionTest, RejectsAWrongNumberOfArguments)
{
    struct Case {
        const char* name;
        std::function<void(Connection&)> run;
    };
    // None of the cases steps a statement, so query() itself must throw. "?1 + ?1" has one
    // parameter despite two mentions, which makes a second argument one too many. The largest
    // std::uint64_t doesn't fit SQLite's signed 64-bit integer and has to be refused, not wrapped
    // to -1.
    const std::vector<Case> cases = {
        {"too few", [](Connection& c) { c.query("SELECT ?, ?", 1); }},
        {"too many", [](Connection& c) { c.query("SELECT ?", 1, 2); }},
        {"too many for a repeated number", [](Connection& c) { c.query("SELECT ?1 + ?1", 1, 2); }},
        {"an unsigned value beyond 64-bit signed", [](Connection& c) { c.query("SELECT ?", std::numeric_limits<std::uint64_t>::max()); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        try {
            testCase.run(*connection);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.extendedCode(), SQLITE_RANGE);
            EXPECT_FALSE(error.sql().empty());
        }
    }
}

TEST_F(ConnectionTest, ConstraintViolationsCarryTheirExtendedCodeMessageAndSQL)
{
    // The single item row takes the name 'first' and the id 1 that later cases collide with, and
    // parent 1 is the only valid parent.
    connection->executeBatch(R"(
        CREATE TABLE parent (id INTEGER PRIMARY KEY);
        CREATE TABLE item (
            id INTEGER PRIMARY KEY,
            name TEXT NOT NULL UNIQUE,
            size INTEGER CHECK (size >= 0),
            parent_id INTEGER REFERENCES parent(id));
        INSERT INTO parent (id) VALUES (1);
        INSERT INTO item (id, name, size, parent_id) VALUES (1, 'first', 0, 1);
    )");
    struct Case {
        const char* sql;
        int extendedCode;
        const char* messagePart;
    };
    // Each insert breaks exactly one constraint, so the expected code is unambiguous. The last
    // one, for example, reuses id 1 but brings a fresh name. The foreign key case also depends on
    // the connection enforcing foreign keys, which SQLite leaves off by default.
    const std::vector<Case> cases = {
        {"INSERT INTO item (name) VALUES ('first')", SQLITE_CONSTRAINT_UNIQUE, "item.name"},
        {"INSERT INTO item (name) VALUES (NULL)", SQLITE_CONSTRAINT_NOTNULL, "item.name"},
        {"INSERT INTO item (name, size) VALUES ('x', -1)", SQLITE_CONSTRAINT_CHECK, "CHECK"},
        {"INSERT INTO item (name, parent_id) VALUES ('y', 9)", SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY"},
        {"INSERT INTO item (id, name) VALUES (1, 'z')", SQLITE_CONSTRAINT_PRIMARYKEY, "item.id"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.sql);
        try {
            connection->execute(testCase.sql);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.extendedCode(), testCase.extendedCode);
            // The primary code is the low byte of the extended one: SQLITE_CONSTRAINT_UNIQUE is
            // 2067, or 8 * 256 + 19, and 19 is SQLITE_CONSTRAINT.
            EXPECT_EQ(error.primaryCode(), SQLITE_CONSTRAINT);
            EXPECT_NE(error.message().find(testCase.messagePart), std::string::npos) << error.message();
            EXPECT_EQ(error.sql(), testCase.sql);
            EXPECT_NE(std::string(error.what()).find(testCase.sql), std::string::npos);
        }
    }
    // Only the row from the setup batch remains, so no failed insert left anything behind.
    EXPECT_EQ(queryInt64(*connection, "SELECT count(*) FROM item"), 1);
}

TEST_F(ConnectionTest, ReadsColumnsByPositionOrNameAndRefusesMissingValues)
{
    Statement row = connection->query("SELECT 42 AS id, NULL AS title, 3.0 AS whole, 2.5 AS half, 'x' AS kind");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.int64(0), 42);
    EXPECT_EQ(row.int64("ID"), 42); // names compare without regard to case
    EXPECT_EQ(row.optionalText("title"), std::nullopt);
    EXPECT_TRUE(row.isNull(1));
    // A real converts to an integer when nothing is lost, as 3.0 does here. The 2.5 in "half" is
    // refused below.
    EXPECT_EQ(row.int64("whole"), 3);
    EXPECT_EQ(row.real("id"), 42.0);
    EXPECT_EQ(row.text("kind"), "x");

    struct Case {
        const char* name;
        std::function<void()> read;
        int extendedCode;
    };
    // The lambdas read the row that the first step() made current, so they must run before the
    // final step() below. The five columns have positions 0 to 4, which makes 5 the first one past
    // the end.
    const std::vector<Case> cases = {
        {"NULL where an integer is required", [&] { row.int64("title"); }, SQLITE_MISMATCH},
        {"NULL where text is required", [&] { row.text(1); }, SQLITE_MISMATCH},
        {"a fraction as an integer", [&] { row.int64("half"); }, SQLITE_MISMATCH},
        {"an integer as text", [&] { row.text("id"); }, SQLITE_MISMATCH},
        {"text as a blob", [&] { row.blob("kind"); }, SQLITE_MISMATCH},
        {"an unknown name", [&] { row.int64("size"); }, SQLITE_RANGE},
        {"a position past the end", [&] { row.int64(5); }, SQLITE_RANGE},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        try {
            testCase.read();
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.extendedCode(), testCase.extendedCode);
        }
    }
    EXPECT_FALSE(row.step());
}

TEST_F(ConnectionTest, ASecondUseOfTheSameSQLDoesNotDisturbTheFirst)
{
    connection->executeBatch("CREATE TABLE t (v); INSERT INTO t VALUES (1), (2), (3);");
    std::vector<std::int64_t> outer;
    std::vector<int> innerCounts;
    Statement rows = connection->query("SELECT v FROM t ORDER BY v");
    while (rows.step()) {
        outer.push_back(rows.int64(0));
        // Same SQL text while the outer statement is still in mid-iteration. If both shared one
        // compiled statement, the inner loop would move the outer one's cursor, and the outer loop
        // would not deliver 1, 2, 3.
        Statement again = connection->query("SELECT v FROM t ORDER BY v");
        int count = 0;
        while (again.step())
            ++count;
        innerCounts.push_back(count);
    }
    EXPECT_EQ(outer, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(innerCounts, (std::vector<int>{3, 3, 3}));
}

TEST_F(ConnectionTest, MoreDistinctStatementsThanTheCacheKeepsStillRunRight)
{
    // Twice through more statements than the connection keeps compiled: evicted ones compile
    // again, kept ones come back from the cache, and each answers its own SQL.
    for (int pass = 0; pass < 2; ++pass) {
        // Every query has its own text and its own answer, so a statement returned for the wrong
        // SQL would show up as a wrong number.
        for (int value = 0; value < 300; ++value)
            EXPECT_EQ(queryInt64(*connection, "SELECT " + std::to_string(value)), value);
    }
}

TEST_F(ConnectionTest, OneStatementPerPrepareAndBatchesRunWhole)
{
    EXPECT_NO_THROW(connection->prepare("SELECT 1; -- a trailing comment"));
    try {
        // SQLite compiles only the first statement of a text and hands back the rest. prepare()
        // must report such a remainder as misuse, although a trailing comment is accepted.
        connection->prepare("CREATE TABLE a (x); CREATE TABLE b (x)");
        ADD_FAILURE() << "the second statement would have been ignored";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.extendedCode(), SQLITE_MISUSE);
    }

    connection->executeBatch("CREATE TABLE a (x);\nCREATE TABLE b (x);\nINSERT INTO b VALUES (1); -- done");
    // Exactly two tables, both from the batch. Had the rejected prepare() created "a", the batch
    // would already have failed on its first statement.
    EXPECT_EQ(queryInt64(*connection, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'"), 2);
    EXPECT_EQ(queryInt64(*connection, "SELECT count(*) FROM b"), 1);
    // The second statement fails because there is no table called "missing", and the error must
    // reach the caller even though an earlier statement succeeded.
    EXPECT_THROW(connection->executeBatch("INSERT INTO b VALUES (2); INSERT INTO missing VALUES (3);"), DatabaseError);
}

TEST(Connection, OpeningFailuresNameTheFileAndTheCause)
{
    testing::TemporaryDirectory folder;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything opens the file. Its content lacks the SQLite header, which is what makes it "not a
    // database".
    std::ofstream(folder / "notes.txt") << std::string(2048, 'x');

    struct Case {
        const char* name;
        std::filesystem::path path;
        ConnectionOptions options;
        int primaryCode;
    };
    // A read-only open must not create the file, and SQLite never creates missing folders. SQLite
    // doesn't read a file's contents on opening it, so for the last case Connection::open has to
    // access the database itself to fail this early.
    const std::vector<Case> cases = {
        {"missing file opened read-only", folder / "missing.sqlite", {.readOnly = true}, SQLITE_CANTOPEN},
        {"missing folder", folder / "no" / "such" / "folder.sqlite", {}, SQLITE_CANTOPEN},
        {"not a database", folder / "notes.txt", {.readOnly = true}, SQLITE_NOTADB},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        try {
            Connection::open(testCase.path, testCase.options);
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.primaryCode(), testCase.primaryCode);
        }
    }
    // Repeats the first case, whose throw the loop already checks, to look at the message alone:
    // it has to contain the file name.
    try {
        Connection::open(folder / "missing.sqlite", {.readOnly = true});
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("missing.sqlite"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace tavlo
