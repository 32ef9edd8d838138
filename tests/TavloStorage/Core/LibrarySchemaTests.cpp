// The library's schema: its exact text, how older files are brought forward, and the constraints
// and triggers the repositories rely on.
#include "TavloStorage/Core/LibraryFiles.h"
#include "TavloStorage/LibraryFixture.h"

#include "Platform/Database/DatabaseError.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::LibraryFixture;

const std::filesystem::path goldenSchema = testing::fixturesFolder() / "library-schema.txt";

// Every row of the schema table in its stored order, one block per row: its type, name and
// table, then its SQL exactly as stored.
std::string schemaText(Connection& connection)
{
    std::string text;
    Statement rows = connection.query("SELECT type, name, tbl_name, sql FROM sqlite_schema");
    while (rows.step()) {
        text += rows.text(0) + " " + rows.text(1) + " " + rows.text(2) + "\n";
        text += rows.optionalText(3).value_or("NULL") + "\n\n";
    }
    return text;
}

TEST(LibrarySchema, NewLibraryHasExactlyTheStoredSchema)
{
    LibraryFixture library;
    const std::string actual = library.read([](Connection& connection) { return schemaText(connection); });
    const auto applied = library.read([](Connection& connection) { return LibrarySchema::migrator().appliedMigrations(connection); });
    EXPECT_EQ(applied, (std::vector<std::string>{"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10", "v11", "v12"}));
    const std::string expected = testing::fileBytes(goldenSchema);
    if (actual != expected) {
        const auto written = std::filesystem::temp_directory_path() / "library-schema.actual.txt";
        std::ofstream(written, std::ios::binary) << actual;
        FAIL() << "The schema differs from " << goldenSchema << "; the actual one is in " << written;
    }
}

TEST(LibrarySchema, AnotherSQLiteReaderFindsTheFileSoundIncrementalAndWriteAhead)
{
    LibraryFixture library;
    const std::filesystem::path file = library.paths.database;
    library.close();
    const std::string answers =
        testing::standardOutputOf({"sqlite3", "-readonly", file.string(), "PRAGMA quick_check; PRAGMA auto_vacuum; PRAGMA journal_mode;"});
    EXPECT_EQ(answers, "ok\n2\nwal\n");
}

TEST(LibrarySchema, FileAtThirdMigrationGainsExactlyTheLaterOnes)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path file = folder / "Tavlo.sqlite";
    testing::createLibraryAtMigration(file, 3);

    {
        std::shared_ptr<TavloDatabase> database = TavloDatabase::open(file, false);
        const auto [applied, schema] = database->writer().blockingRead([](Connection& connection) {
            return std::pair(LibrarySchema::migrator().appliedMigrations(connection), schemaText(connection));
        });
        EXPECT_EQ(applied, (std::vector<std::string>{"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10", "v11", "v12"}));
        EXPECT_EQ(schema, testing::fileBytes(goldenSchema)) << "a file brought forward must match a new one";
    }
    // Opening again applies nothing.
    std::shared_ptr<TavloDatabase> reopened = TavloDatabase::open(file, false);
    const auto applied =
        reopened->writer().blockingRead([](Connection& connection) { return LibrarySchema::migrator().appliedMigrations(connection); });
    EXPECT_EQ(applied.size(), 12u);
}

// What a library made new must share with one brought forward: every schema row with its root
// page (a repair finds a damaged file's tables by the root pages of a reference library) and the
// file's settings that SQLite fixes when the first table is made.
std::string fileLayout(Connection& connection)
{
    std::string text;
    Statement rows = connection.query("SELECT type, name, tbl_name, rootpage, sql FROM sqlite_schema");
    while (rows.step())
        text += rows.text(0) + " " + rows.text(1) + " " + rows.text(2) + " " + std::to_string(rows.int64(3)) + "\n"
            + rows.optionalText(4).value_or("NULL") + "\n\n";
    for (const char* setting : {"user_version", "journal_mode", "auto_vacuum", "page_size"}) {
        Statement value = connection.query(std::string("SELECT '' || ") + setting + " FROM pragma_" + setting);
        text += std::string(setting) + " = " + (value.step() ? value.text(0) : "none") + "\n";
    }
    return text;
}

TEST(LibrarySchema, NewLibraryIsLaidOutAsOneBroughtForwardFromTheFirstMigration)
{
    testing::TemporaryDirectory folder;
    testing::createLibraryAtMigration(folder / "old.sqlite", 1);
    const auto layoutAfterOpening = [](const std::filesystem::path& file) {
        std::shared_ptr<TavloDatabase> database = TavloDatabase::open(file, false);
        return database->writer().blockingWriteWithoutTransaction([](Connection& writer) { return fileLayout(writer); });
    };
    EXPECT_EQ(layoutAfterOpening(folder / "new.sqlite"), layoutAfterOpening(folder / "old.sqlite"));
}

TEST(LibrarySchema, ReferenceLibraryAtEachMigrationIsLaidOutAsAFileThatStoppedThere)
{
    for (std::size_t count = 1; count <= LibrarySchema::migrations().size(); ++count) {
        SCOPED_TRACE(LibrarySchema::migrations()[count - 1].name);
        testing::TemporaryDirectory folder;
        testing::createLibraryAtMigration(folder / "stopped.sqlite", count);
        const std::unique_ptr<Connection> reference = Connection::open(folder / "reference.sqlite", ConnectionOptions{});
        TavloDatabase::prepareConnection(*reference);
        LibrarySchema::migrator(count).migrate(*reference);
        const std::unique_ptr<Connection> stopped = Connection::open(folder / "stopped.sqlite", ConnectionOptions{});
        EXPECT_EQ(fileLayout(*reference), fileLayout(*stopped));
    }
}

TEST(LibrarySchema, NewLibraryHoldsOnlyTheTwoMetaRows)
{
    LibraryFixture library;
    library.read([](Connection& connection) {
        Statement meta = connection.query("SELECT key, value FROM meta ORDER BY key");
        std::vector<std::pair<std::string, std::string>> rows;
        while (meta.step())
            rows.emplace_back(meta.text(0), meta.text(1));
        EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{{"recency_seq_high_water", "0"}, {"schema_epoch", "1"}}));
        // Every ordinary table of the library, leaving out the migrator's bookkeeping and the
        // full-text tables' own shadow tables.
        Statement tables = connection.query(
            "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT IN ('meta', 'schema_migrations', 'sqlite_sequence') "
            "AND sql NOT LIKE 'CREATE VIRTUAL TABLE%' AND name NOT LIKE 'clip_search_%' "
            "AND name NOT LIKE 'snippet_search_%'");
        int tableCount = 0;
        while (tables.step()) {
            ++tableCount;
            const std::string name = tables.text(0);
            Statement count = connection.query("SELECT count(*) FROM \"" + name + "\"");
            count.step();
            EXPECT_EQ(count.int64(0), 0) << name;
        }
        EXPECT_EQ(tableCount, 23);
    });
}

// The SQL that arranges a small library: an application, two clips, a pinboard, a tag.
constexpr const char* sampleRows = R"sql(
INSERT INTO app (id, bundle_id, display_name, first_seen_at, last_seen_at) VALUES (1, 'org.example.editor', 'Editor', 0, 0);
INSERT INTO clip (id, uuid, kind, content_hash, created_at, last_used_at, modified_at, recency_seq)
    VALUES (1, zeroblob(16), 'text', zeroblob(32), 0, 0, 0, 1);
INSERT INTO clip (id, uuid, kind, content_hash, created_at, last_used_at, modified_at, recency_seq, deleted_at)
    VALUES (2, randomblob(16), 'text', zeroblob(32), 0, 0, 0, 2, 5);
INSERT INTO pinboard (id, uuid, name, sort_order, created_at, modified_at) VALUES (1, randomblob(16), 'Work', 1, 0, 0);
INSERT INTO tag (id, uuid, name, modified_at) VALUES (1, randomblob(16), 'Urgent', 0);
INSERT INTO snippet (id, uuid, title, body, abbreviation, created_at, modified_at)
    VALUES (1, randomblob(16), 'Greeting', 'Hello there', 'hi', 0, 0);
INSERT INTO hotkey_binding (id, uuid, action, target_uuid, key_code, modifiers, modified_at)
    VALUES (1, randomblob(16), 'togglePanel', zeroblob(16), 9, 256, 0);
)sql";

TEST(LibrarySchema, ConstraintsRefuseWhatTheRepositoriesMustNeverStore)
{
    struct Case {
        const char* rule;
        const char* sql;
        bool accepted;
    };
    const Case cases[] = {
        {"clip identifiers are 16 bytes",
         "INSERT INTO clip (uuid, kind, content_hash, created_at, last_used_at, modified_at, recency_seq)"
         " VALUES (randomblob(15), 'text', zeroblob(32), 0, 0, 0, 10)",
         false},
        {"part identifiers are 16 bytes", "INSERT INTO clip_part (clip_id, position, part_uuid) VALUES (1, 0, randomblob(17))", false},
        {"a part with a 16-byte identifier is fine", "INSERT INTO clip_part (clip_id, position, part_uuid) VALUES (1, 0, randomblob(16))",
         true},
        {"data both inline and in a blob",
         "INSERT INTO representation (clip_id, item_index, type, ordinal, byte_size, inline_data, blob_hash)"
         " VALUES (1, 0, 'public.utf8-plain-text', 0, 1, x'41', zeroblob(32))",
         false},
        {"data neither inline nor in a blob",
         "INSERT INTO representation (clip_id, item_index, type, ordinal, byte_size) VALUES (1, 0, 'public.html', 0, 1)", false},
        {"an original with both",
         "INSERT INTO clip_original (clip_id, item_index, type, ordinal, byte_size, inline_data, blob_hash, edited_at)"
         " VALUES (1, 0, 'public.utf8-plain-text', 0, 1, x'41', zeroblob(32), 0)",
         false},
        {"an original with neither",
         "INSERT INTO clip_original (clip_id, item_index, type, ordinal, byte_size, edited_at)"
         " VALUES (1, 0, 'public.utf8-plain-text', 0, 1, 0)",
         false},
        {"tag names are unique ignoring case among live tags",
         "INSERT INTO tag (uuid, name, modified_at) VALUES (randomblob(16), 'URGENT', 0)", false},
        {"a deleted tag leaves its name free",
         "UPDATE tag SET deleted_at = 1 WHERE id = 1; INSERT INTO tag (uuid, name, modified_at) VALUES (randomblob(16), 'urgent', 0)",
         true},
        {"live snippet abbreviations are unique",
         "INSERT INTO snippet (uuid, title, body, abbreviation, created_at, modified_at) VALUES (randomblob(16), 'B', 'b', 'hi', 0, 0)",
         false},
        {"a deleted snippet leaves its abbreviation free",
         "UPDATE snippet SET deleted_at = 1 WHERE id = 1;"
         " INSERT INTO snippet (uuid, title, body, abbreviation, created_at, modified_at) VALUES (randomblob(16), 'B', 'b', 'hi', 0, 0)",
         true},
        {"one key combination binds one live action",
         "INSERT INTO hotkey_binding (uuid, action, target_uuid, key_code, modifiers, modified_at)"
         " VALUES (randomblob(16), 'pauseCapture', zeroblob(16), 9, 256, 0)",
         false},
        {"recency numbers are unique, deleted clips included",
         "INSERT INTO clip (uuid, kind, content_hash, created_at, last_used_at, modified_at, recency_seq)"
         " VALUES (randomblob(16), 'text', zeroblob(32), 0, 0, 0, 2)",
         false},
    };
    // Each case runs in a transaction of its own that is then rolled back, so all start alike.
    struct RolledBack { };
    LibraryFixture library;
    library.write([](Connection& connection) { connection.executeBatch(sampleRows); });
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.rule);
        bool accepted = false;
        try {
            library.write([&testCase](Connection& connection) {
                connection.executeBatch(testCase.sql);
                throw RolledBack{};
            });
        } catch (const RolledBack&) {
            accepted = true;
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.primaryCode(), SQLITE_CONSTRAINT) << error.what();
        }
        EXPECT_EQ(accepted, testCase.accepted);
    }
}

TEST(LibrarySchema, DeletingAClipTakesItsMembershipsTagsAndQueueEntryAlong)
{
    LibraryFixture library;
    library.write([](Connection& connection) {
        connection.executeBatch(sampleRows);
        connection.executeBatch(R"sql(
INSERT INTO pinboard_clip (pinboard_id, clip_id, sort_order, added_at, modified_at) VALUES (1, 1, 1, 0, 0);
INSERT INTO clip_tag (clip_id, tag_id, modified_at) VALUES (1, 1, 0);
INSERT INTO queue_entry (position, entry_uuid, clip_id, label) VALUES (1, randomblob(16), 1, 'first');
INSERT INTO representation (clip_id, item_index, type, ordinal, byte_size, inline_data) VALUES (1, 0, 'public.utf8-plain-text', 0, 1, x'41');
INSERT INTO clip_event (clip_id, kind, at, app_id) VALUES (1, 0, 0, 1);
)sql");
    });
    library.write([](Connection& connection) {
        connection.execute("DELETE FROM clip WHERE id = 1");
        connection.execute("DELETE FROM app WHERE id = 1");
    });
    library.read([](Connection& connection) {
        for (const char* table : {"pinboard_clip", "clip_tag", "queue_entry", "representation", "clip_event"}) {
            Statement count = connection.query(std::string("SELECT count(*) FROM ") + table);
            count.step();
            EXPECT_EQ(count.int64(0), 0) << table;
        }
    });
}

TEST(LibrarySchema, SnippetSearchFollowsEveryChangeOfTheSnippetTable)
{
    LibraryFixture library;
    auto matches = [&library](std::string expression) {
        return library.read([expression](Connection& connection) {
            Statement rows = connection.query("SELECT rowid FROM snippet_search WHERE snippet_search MATCH ?", expression);
            std::vector<std::int64_t> ids;
            while (rows.step())
                ids.push_back(rows.int64(0));
            return ids;
        });
    };
    library.write([](Connection& connection) { connection.executeBatch(sampleRows); });
    EXPECT_EQ(matches("greeting"), std::vector<std::int64_t>{1});
    // One, two and three characters come from the prefix indexes.
    for (const char* prefix : {"h*", "he*", "hel*"})
        EXPECT_EQ(matches(prefix), std::vector<std::int64_t>{1}) << prefix;

    library.write([](Connection& connection) { connection.execute("UPDATE snippet SET title = 'Farewell' WHERE id = 1"); });
    EXPECT_TRUE(matches("greeting").empty());
    EXPECT_EQ(matches("farewell"), std::vector<std::int64_t>{1});

    library.write([](Connection& connection) { connection.execute("DELETE FROM snippet WHERE id = 1"); });
    EXPECT_TRUE(matches("farewell").empty());
}

} // namespace
} // namespace tavlo
