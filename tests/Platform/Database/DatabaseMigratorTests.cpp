/*
 * Runs the migrator against real SQLite files in temporary folders and judges it by what it leaves
 * behind: the names it reports and records, and the tables and rows in the file. Migrations are
 * SQL batches wrapped by one helper, registered in order and then run by migrate, which returns
 * the names it applied in that call. The fixture's cases start from a new file with one open
 * connection and build up state step by step. The cases outside the fixture open their own files,
 * to compare two of them or to prepare one by hand.
 */
#include "DatabaseTestSupport.h"

#include "Platform/Database/AddedColumnFolding.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabaseMigrator.h"
#include "Platform/Database/DatabasePool.h"
#include "TestSupport/TemporaryDirectory.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace tavlo {
namespace {

using testing::queryInt64;
using testing::queryTexts;

using Names = std::vector<std::string>;

// The closure owns the SQL, so a migration can run long after the string it was made from is gone.
DatabaseMigrator::Migration batch(std::string sql)
{
    return [sql = std::move(sql)](Connection& c) { c.executeBatch(sql); };
}

// Members are built in the order of their declaration, so the folder is there when the connection
// opens its file in it, and the connection is closed before the folder object goes.
class DatabaseMigratorTest : public ::testing::Test {
protected:
    // Leaves out the migrator's own record, so that the lists compared hold only tables made by
    // the migrations. Sorting by name keeps the order of creation out of the comparison.
    Names tables()
    {
        return queryTexts(*connection,
                          "SELECT name FROM sqlite_schema WHERE type = 'table' "
                          "AND name <> 'schema_migrations' ORDER BY name");
    }

    testing::TemporaryDirectory folder;
    std::unique_ptr<Connection> connection = Connection::open(folder / "library.sqlite", {});
};

TEST_F(DatabaseMigratorTest, AppliesEachMigrationOnceInTheOrderRegistered)
{
    DatabaseMigrator first;
    first.registerMigration("v1", batch("CREATE TABLE clip (id INTEGER PRIMARY KEY);"));
    first.registerMigration("v2", batch("ALTER TABLE clip ADD COLUMN title TEXT;"));
    EXPECT_EQ(first.migrate(*connection), (Names{"v1", "v2"}));
    // Both names are recorded by now, so nothing runs. Were v1 run again, its CREATE TABLE would
    // throw, because clip exists.
    EXPECT_EQ(first.migrate(*connection), Names{});

    // A later version of the program registers one more; only that one runs.
    DatabaseMigrator later;
    later.registerMigration("v1", batch("CREATE TABLE clip (id INTEGER PRIMARY KEY);"));
    later.registerMigration("v2", batch("ALTER TABLE clip ADD COLUMN title TEXT;"));
    later.registerMigration("v3", batch("CREATE TABLE tag (id INTEGER PRIMARY KEY);"));
    EXPECT_EQ(later.migrate(*connection), Names{"v3"});
    EXPECT_EQ(later.appliedMigrations(*connection), (Names{"v1", "v2", "v3"}));
    EXPECT_EQ(tables(), (Names{"clip", "tag"}));

    // A repeated name is refused at registration, where there is no connection yet, so it is a
    // logic_error and not a DatabaseError.
    EXPECT_THROW(later.registerMigration("v2", batch("")), std::logic_error);
}

TEST_F(DatabaseMigratorTest, AFailedMigrationRollsBackOnlyItself)
{
    DatabaseMigrator migrator;
    migrator.registerMigration("v1", batch("CREATE TABLE clip (id INTEGER PRIMARY KEY);"));
    // Two statements succeed before the third fails, so there is both a table and a row to undo.
    migrator.registerMigration("v2",
                               batch("CREATE TABLE tag (id INTEGER PRIMARY KEY);\n"
                                     "INSERT INTO clip (id) VALUES (1);\n"
                                     "ALTER TABLE no_such_table ADD COLUMN x;"));
    migrator.registerMigration("v3", batch("CREATE TABLE pinboard (id INTEGER PRIMARY KEY);"));

    try {
        migrator.migrate(*connection);
        ADD_FAILURE() << "the broken migration succeeded";
    } catch (const DatabaseError& error) {
        EXPECT_NE(error.message().find("no_such_table"), std::string::npos) << error.what();
    }
    // v1 was committed on its own before v2 began, so it stays. The table and the row of v2 are
    // gone, and pinboard is missing because the run stops at the first failure.
    EXPECT_EQ(migrator.appliedMigrations(*connection), Names{"v1"});
    EXPECT_EQ(tables(), Names{"clip"});
    EXPECT_EQ(queryInt64(*connection, "SELECT count(*) FROM clip"), 0);
    EXPECT_FALSE(connection->isInTransaction());

    // Once mended, the failed migration and those after it run.
    DatabaseMigrator mended;
    mended.registerMigration("v1", batch("CREATE TABLE clip (id INTEGER PRIMARY KEY);"));
    mended.registerMigration("v2", batch("CREATE TABLE tag (id INTEGER PRIMARY KEY);"));
    mended.registerMigration("v3", batch("CREATE TABLE pinboard (id INTEGER PRIMARY KEY);"));
    // v1 is skipped as recorded. Creating tag would fail here if the failed attempt had left its
    // table behind.
    EXPECT_EQ(mended.migrate(*connection), (Names{"v2", "v3"}));
}

TEST_F(DatabaseMigratorTest, ForeignKeysAreCheckedAtTheEndOfEachMigration)
{
    // The reference is not deferrable, so with enforcement on, a child inserted before its parent
    // would fail at once. The first case can pass only if the check waits for the end of the
    // migration. Making the tables directly also keeps them out of schema_migrations.
    connection->executeBatch(R"(
        CREATE TABLE parent (id INTEGER PRIMARY KEY);
        CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER NOT NULL REFERENCES parent(id));
    )");
    struct Case {
        const char* name;
        const char* sql;
        bool succeeds;
    };
    const std::vector<Case> cases = {
        // The child comes first; by the end of the migration its parent exists.
        {"parent inserted after its child", "INSERT INTO child (id, parent_id) VALUES (1, 10); INSERT INTO parent (id) VALUES (10);", true},
        {"child left without a parent", "INSERT INTO child (id, parent_id) VALUES (2, 20);", false},
    };
    // Each case has its own migrator but shares the file, so the second runs on top of child 1 and
    // parent 10 left by the first.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        DatabaseMigrator migrator;
        migrator.registerMigration(testCase.name, batch(testCase.sql));
        try {
            migrator.migrate(*connection);
            EXPECT_TRUE(testCase.succeeds);
        } catch (const DatabaseError& error) {
            EXPECT_FALSE(testCase.succeeds) << error.what();
            // The extended code tells a broken reference from other constraint failures, such as a
            // NULL in parent_id.
            EXPECT_EQ(error.extendedCode(), SQLITE_CONSTRAINT_FOREIGNKEY);
            EXPECT_NE(error.message().find("child"), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(queryTexts(*connection, "SELECT identifier FROM schema_migrations"), Names{"parent inserted after its child"});
    // Child 1 is left from the first case; child 2 was rolled back with its migration.
    EXPECT_EQ(queryInt64(*connection, "SELECT count(*) FROM child"), 1);
    // Enforcement is back on after migrating, successful or not.
    EXPECT_EQ(queryInt64(*connection, "PRAGMA foreign_keys"), 1);
    EXPECT_THROW(connection->execute("INSERT INTO child (id, parent_id) VALUES (3, 30)"), DatabaseError);
}

TEST_F(DatabaseMigratorTest, RunsOnThePoolsWriterOutsideATransaction)
{
    // Closes the fixture's connection, so that the pool's are the only ones on the file.
    connection.reset();
    auto pool = DatabasePool::open(folder / "library.sqlite", {});
    DatabaseMigrator migrator;
    migrator.registerMigration("v1", batch("CREATE TABLE clip (id INTEGER PRIMARY KEY);"));
    // The names returned by migrate come out through the pool. With v1 applied here, the refusal
    // below comes although no migration is left to run.
    const Names applied = pool->blockingWriteWithoutTransaction([&](Connection& c) { return migrator.migrate(c); });
    EXPECT_EQ(applied, Names{"v1"});
    // Inside a write transaction the migrator refuses: it needs its own transactions.
    EXPECT_THROW(pool->blockingWrite([&](Connection& c) { return migrator.migrate(c); }), std::logic_error);
}

// Every row of the schema in its stored order, SQL and root page included: what a file made in
// one step must share with one migrated in turn.
Names schemaRows(Connection& connection)
{
    // Without an ORDER BY the rows come in the order of the table scan. The coalesce is needed
    // because the index SQLite makes for a UNIQUE constraint has a NULL sql, and a NULL operand
    // would turn the whole joined text into NULL.
    return queryTexts(connection,
                      "SELECT type || ' ' || name || ' ' || tbl_name || ' ' || rootpage || ': ' || coalesce(sql, '') "
                      "FROM sqlite_schema");
}

TEST(DatabaseMigrator, ANewFileIsMadeInOneStepWithTheSchemaOfItsMigrationsInTurn)
{
    // The first batch is registered as v1, the second as v2 and so on. The views point at string
    // literals, which last as long as the program.
    struct Case {
        const char* shape;
        std::vector<std::string_view> batches;
    };
    // SQLite adds a column by editing the stored text of CREATE TABLE, and that text is compared
    // as it stands, so the folded SQL has to match it down to spaces and comments. The batches
    // also vary how a table is named: clip is altered as "CLIP", and tag is created as [tag].
    const std::vector<Case> cases = {
        {"columns go before the table's constraints, after the last column otherwise",
         {"CREATE TABLE clip (id INTEGER PRIMARY KEY, hash BLOB NOT NULL,\n    CHECK (length(hash) = 32), UNIQUE (hash)\n);\n"
          "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT\n) WITHOUT ROWID;\n"
          "CREATE INDEX clip_hash ON clip(hash);",
          "ALTER TABLE clip ADD COLUMN title TEXT DEFAULT 'a;b' ;\nALTER TABLE meta ADD note TEXT;",
          "ALTER TABLE \"CLIP\" ADD COLUMN size INTEGER NOT NULL DEFAULT 0;"}},
        {"types, defaults and comments with parentheses, commas and constraint words",
         {"CREATE TABLE [tag] (id INTEGER PRIMARY KEY, parent INTEGER, name TEXT COLLATE NOCASE DEFAULT (lower('A, unique')), -- check, "
          "primary\n"
          "    amount DECIMAL(10, 2) /* unique, ( */\n, FOREIGN KEY (parent) REFERENCES tag(id));",
          "ALTER TABLE tag ADD COLUMN colour TEXT;"}},
        {"a trigger with semicolons in its body, and a column added to its table",
         {"CREATE TABLE snippet (id INTEGER PRIMARY KEY, body TEXT);\n"
          "CREATE TABLE snippet_log (id INTEGER);\n"
          "CREATE TRIGGER snippet_logged AFTER INSERT ON snippet BEGIN INSERT INTO snippet_log VALUES (new.id); "
          "INSERT INTO snippet_log VALUES (-new.id); END;",
          "ALTER TABLE snippet ADD COLUMN folder TEXT;"}},
        {"a table rebuilt under its old name takes its later columns as they come",
         {"CREATE TABLE pinboard (id INTEGER PRIMARY KEY, name TEXT);",
          "CREATE TABLE pinboard_new (id INTEGER PRIMARY KEY, name TEXT NOT NULL);\nDROP TABLE pinboard;\n"
          "ALTER TABLE pinboard_new RENAME TO pinboard;",
          "ALTER TABLE pinboard ADD COLUMN colour TEXT;"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.shape);
        testing::TemporaryDirectory folder;
        DatabaseMigrator migrator;
        for (std::size_t index = 0; index < testCase.batches.size(); ++index)
            migrator.registerMigration("v" + std::to_string(index + 1), batch(std::string(testCase.batches[index])));
        const std::unique_ptr<Connection> inTurn = Connection::open(folder / "in-turn.sqlite", {});
        migrator.migrate(*inTurn);

        // Set only after the first file has been migrated, so that one surely went through its
        // migrations in turn, while the next file is new and takes the folded batch.
        migrator.createNewFilesWith(batch(foldAddedColumns(testCase.batches)));
        const std::unique_ptr<Connection> atOnce = Connection::open(folder / "at-once.sqlite", {});
        // Making a file in one step reports every registered name, as if each had run.
        EXPECT_EQ(migrator.migrate(*atOnce), migrator.appliedMigrations(*inTurn));
        EXPECT_EQ(schemaRows(*atOnce), schemaRows(*inTurn));
        EXPECT_EQ(migrator.migrate(*atOnce), Names{}) << "a file made in one step is at its last migration";
    }
}

TEST(DatabaseMigrator, AFileWithASchemaButNoRecordMigratesInTurn)
{
    testing::TemporaryDirectory folder;
    const std::unique_ptr<Connection> connection = Connection::open(folder / "library.sqlite", {});
    // Gives the file a table that no migration has recorded, so an empty record alone does not
    // make a file new.
    connection->execute("CREATE TABLE clip (id INTEGER PRIMARY KEY)");
    DatabaseMigrator migrator;
    migrator.registerMigration("v1", batch("CREATE TABLE clip (id INTEGER PRIMARY KEY);"));
    migrator.createNewFilesWith(batch("CREATE TABLE clip (id INTEGER PRIMARY KEY);"));
    // The file's own table is in the way of the first migration, as it always was: nothing is made over it.
    EXPECT_THROW(migrator.migrate(*connection), DatabaseError);
    // The failed v1 leaves no record, so it is still due on the next run.
    EXPECT_EQ(migrator.appliedMigrations(*connection), Names{});
}

} // namespace
} // namespace tavlo
