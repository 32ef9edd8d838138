// The SQLite the build links must have what the library relies on: FTS5 with contentless_delete.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

namespace {

int execute(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

TEST(SQLite, IsRecentEnoughForContentlessDeleteFullTextTables)
{
    // SQLite counts versions as major * 1000000 + minor * 1000 + patch, so 3043000 is 3.43.0, the
    // first with contentless_delete.
    EXPECT_GE(sqlite3_libversion_number(), 3043000);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(execute(db, "CREATE VIRTUAL TABLE t USING fts5(a, content='', contentless_delete=1)"), SQLITE_OK) << sqlite3_errmsg(db);
    ASSERT_EQ(execute(db, "INSERT INTO t (rowid, a) VALUES (1, 'copied text'), (2, 'other text')"), SQLITE_OK);
    // A contentless table without that option refuses DELETE. Both rows contain "text", so a row 1
    // still indexed would show up beside "2" in the query below.
    ASSERT_EQ(execute(db, "DELETE FROM t WHERE rowid = 1"), SQLITE_OK) << sqlite3_errmsg(db);

    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(rowid) FROM t WHERE t MATCH 'text'", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))), "2");
    // sqlite3_close refuses a connection that still has an open statement, so the statement goes
    // first.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(SQLite, RejectsDoubleQuotedStringLiterals)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // SQLite can be built to take a quoted name that matches no column as a string, which would
    // hide a misspelled column; here it must be an error.
    EXPECT_NE(execute(db, "SELECT \"no such column\""), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace
