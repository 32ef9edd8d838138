/*
 * Reads real SQLite files through MaccyCursor and MaccyImporter and checks what their streams
 * deliver. MaccyStore makes a database, either its default history or one built from a test's own
 * SQL, and the tests drain its clips and compare them as short texts in order. Failures are
 * reduced to an ArchiveError by errorReading. The stream works in batches and opens the file only
 * when first pulled, so several tests change the clock, the file or the stop token between
 * creating a stream and pulling from it.
 */
#include "MaccyStore.h"

#include "Platform/Concurrency/Cancellation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stop_token>

namespace tavlo::testing {
namespace {

// Milliseconds of a date given as seconds since 2001.
Timestamp referenceDate(std::int64_t seconds)
{
    // Takes whole seconds only, which is why the date half a second after the reference date is
    // written out in milliseconds below.
    return Timestamp((seconds + 978'307'200) * 1000);
}

// The source could not be read to its end: no database at that path, a statement that failed, or a
// bound that was reached.
const ArchiveError unreadable = ArchiveError::unreadableSource("Maccy");
// The database opens but lacks a table or column that the cursor requires before it reads the
// first item.
const ArchiveError unsupported = ArchiveError::unsupportedSource("Maccy");

// The result is compared with an expected error, and an empty optional equals none of them, so a
// read that succeeds fails the test.
std::optional<ArchiveError> errorReading(const MaccyStore& store, MaccyCursor::Bounds bounds = {})
{
    return archiveErrorOf([&] { store.importedClips(bounds); });
}

TEST(MaccyCursor, DeliversTheHistoryLeastRecentlyCopiedFirstAcrossBatches)
{
    const MaccyStore store;
    const std::vector<ImportedClip> clips = store.importedClips();
    // Fatal on purpose: the checks below index up to position 197 and would run past the end of a
    // shorter result.
    ASSERT_EQ(clips.size(), 14u + 184u + 50u) << "the second batch yields nothing and the stream goes on";
    const std::vector<std::string> texts = textsOf(clips);
    const std::vector<std::string> edges(texts.begin(), texts.begin() + 14);
    EXPECT_EQ(edges,
              (std::vector<std::string>{"Copied at the reference date", "Never dated", "Half a second later", "Dates in the wrong order",
                                        "Plain words from the notes", "Bold words", "(image)", "(file)", "(file)", "first copy",
                                        "Stored as text", "From no application", "correct horse battery staple", "Your code is 482913"}));
    // The 14 special items fill positions 0 to 13 and the 184 fillers 14 to 197, so these lines
    // check both ends of each run. The 50 late notes follow from 198.
    EXPECT_EQ(texts[14], "Filler note 1");
    EXPECT_EQ(texts[197], "Filler note 184");
    EXPECT_EQ(texts.back(), "Late note 50");

    struct Expected {
        std::size_t index;
        ContentKind kind;
        Timestamp first;
        Timestamp last;
        std::int64_t copies;
        bool pinned;
        // Empty means the clip must have no application at all, not one with an empty identifier.
        std::optional<std::string> app;
    };
    // Order follows the stored last-copied date: item 3 has the latest first date of these dated
    // rows, 700000200, but comes before item 5 because its last date is 700000050. The undated
    // item 1 is given streamTime yet keeps its early place, so the filled-in date has no say in
    // the order.
    const Expected expected[] = {
        {0, ContentKind::text, referenceDate(0), referenceDate(0), 1, false, std::nullopt},
        {1, ContentKind::text, streamTime, streamTime, 1, false, "com.example.notes"},
        {2, ContentKind::text, Timestamp(978'307'200'500), Timestamp(978'307'200'500), 1, false, "com.example.notes"},
        {3, ContentKind::text, referenceDate(700000200), referenceDate(700000050), 1, false, "com.example.notes"},
        {5, ContentKind::richText, referenceDate(700000001), referenceDate(700000101), 7, true, "com.example.browser"},
        {6, ContentKind::image, referenceDate(700000002), referenceDate(700000102), 3, false, "com.example.paint"},
        {7, ContentKind::file, referenceDate(700000003), referenceDate(700000103), 1, true, "com.example.files"},
        {10, ContentKind::text, referenceDate(700000008), referenceDate(700000108), 2, false, "com.example.notes"},
        {11, ContentKind::text, referenceDate(700000009), referenceDate(700000109), 1, false, std::nullopt},
    };
    for (const Expected& item : expected) {
        SCOPED_TRACE(texts[item.index]);
        const ImportedClip& clip = clips[item.index];
        EXPECT_EQ(clip.clip.classification.kind, item.kind);
        EXPECT_EQ(clip.firstCopiedAt, item.first);
        EXPECT_EQ(clip.lastCopiedAt, item.last);
        EXPECT_EQ(clip.copyCount, item.copies);
        EXPECT_EQ(clip.isPinned, item.pinned);
        EXPECT_EQ(clip.clip.provenance.app ? std::optional<std::string>(clip.clip.provenance.app->bundleID) : std::nullopt, item.app);
    }

    // Three file URLs in one history item become three pasteboard items, while the type they share
    // is declared once.
    const CapturedClip& files = clips[8].clip;
    ASSERT_EQ(files.fileURLs.size(), 3u);
    EXPECT_EQ(files.fileURLs[2].text(), "file:///tmp/c.txt");
    EXPECT_EQ(files.snapshot.items.size(), 3u);
    EXPECT_EQ(files.snapshot.declaredTypes, std::vector<std::string>{"public.file-url"});
    EXPECT_EQ(clips[10].clip.snapshot.items.front().representations.size(), 1u) << "null, empty and unnamed rows are skipped";
}

TEST(MaccyCursor, EachStreamDatesUndatedItemsAtItsOwnCreation)
{
    const MaccyStore store;
    const std::shared_ptr<MaccyImporter> importer = store.importer();
    PullStream<ImportedClip> first = importer->importedClips(store.file);
    // The clock moves after the first stream is made but before either is read, so a stream that
    // took the time at its first pull would give both the later one.
    store.time->set(Timestamp(streamTime.milliseconds + 60'000));
    PullStream<ImportedClip> second = importer->importedClips(store.file);
    // Position 1 is the item without dates. It stays there in both streams although its filled-in
    // date differs by a minute.
    EXPECT_EQ(syncWait(drained(std::move(first)))[1].firstCopiedAt, streamTime);
    EXPECT_EQ(syncWait(drained(std::move(second)))[1].firstCopiedAt, Timestamp(streamTime.milliseconds + 60'000));
}

TEST(MaccyCursor, CapturedClipsAreReadOnlyWhenAskedFor)
{
    const MaccyStore store;
    const std::filesystem::path later = store.folder / "later.sqlite";
    // No file exists at this path yet, so opening it here could only fail.
    PullStream<CapturedClip> captured = store.importer()->capturedClips(later);
    std::filesystem::copy_file(store.file, later); // nothing was opened when the stream was made
    const std::vector<CapturedClip> clips = syncWait(drained(std::move(captured)));
    // The same 14 + 184 + 50 clips as above; front() and back() below need a non-empty result.
    ASSERT_EQ(clips.size(), 248u);
    EXPECT_EQ(clips.front().plainText.view(), "Copied at the reference date");
    EXPECT_EQ(clips.back().plainText.view(), "Late note 50");
}

TEST(MaccyCursor, StaysExhaustedOnceTheStoreIsRead)
{
    const MaccyStore store(maccyFixture("schema.sql") + "INSERT INTO ZHISTORYITEM (Z_PK) VALUES (1);"
                           + "INSERT INTO ZHISTORYITEMCONTENT (ZITEM, ZTYPE, ZVALUE) VALUES (1, 'public.utf8-plain-text', 'only');");
    MaccyCursor cursor(store.file, streamTime);
    EXPECT_TRUE(syncWait(cursor.next()));
    EXPECT_FALSE(syncWait(cursor.next()));
    // With the file gone, a cursor that opened it again would end in an error instead of quietly
    // finding nothing.
    std::filesystem::remove(store.file);
    EXPECT_FALSE(syncWait(cursor.next())) << "the file is not opened again";
}

TEST(MaccyCursor, ReadsEveryShapeItCanAndNamesTheOnesItCannot)
{
    // The content rows stand in reverse, so the expected order cannot come from the order of
    // insertion.
    const std::string content = "CREATE TABLE ZHISTORYITEMCONTENT (Z_PK INTEGER PRIMARY KEY, ZITEM INTEGER, ZTYPE TEXT, ZVALUE BLOB);"
                                "INSERT INTO ZHISTORYITEMCONTENT (ZITEM, ZTYPE, ZVALUE) VALUES "
                                "(2, 'public.utf8-plain-text', 'two'), (1, 'public.utf8-plain-text', 'one');";
    {
        SCOPED_TRACE("no optional columns: key order, undated");
        // The items are inserted as 2, then 1. With no date column to sort by, the key decides and
        // "one" comes first.
        const MaccyStore store("CREATE TABLE ZHISTORYITEM (Z_PK INTEGER PRIMARY KEY); INSERT INTO ZHISTORYITEM VALUES (2), (1);" + content);
        const std::vector<ImportedClip> clips = store.importedClips();
        EXPECT_EQ(textsOf(clips), (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(clips[0].firstCopiedAt, streamTime);
        EXPECT_EQ(clips[0].copyCount, 1);
    }
    {
        SCOPED_TRACE("an empty history");
        // Both tables are there but hold no rows: that is a valid history that ends at once, not
        // an error.
        EXPECT_TRUE(MaccyStore(maccyFixture("schema.sql")).importedClips().empty());
    }
    struct Case {
        const char* name;
        std::string sql;
        ArchiveError error;
    };
    // The first case passes the check of the shape and fails only when content is fetched, hence
    // unreadable and not unsupported. It needs an item row, since without one there would be no
    // content to fetch.
    const Case cases[] = {
        {"a content table without Z_PK fails at its first batch",
         "CREATE TABLE ZHISTORYITEM (Z_PK INTEGER PRIMARY KEY); INSERT INTO ZHISTORYITEM VALUES (1);"
         "CREATE TABLE ZHISTORYITEMCONTENT (ZITEM INTEGER, ZTYPE TEXT, ZVALUE BLOB);",
         unreadable},
        {"another application's database", "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);", unsupported},
        {"an item table without its key", "CREATE TABLE ZHISTORYITEM (ZPIN);" + content, unsupported},
        {"a content table without its type",
         "CREATE TABLE ZHISTORYITEM (Z_PK INTEGER PRIMARY KEY); CREATE TABLE ZHISTORYITEMCONTENT (ZITEM, ZVALUE);", unsupported},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(errorReading(MaccyStore(test.sql)), test.error);
    }

    MaccyStore store(maccyFixture("schema.sql"));
    // The same path is used three times: with nothing there, with a file of another format and
    // with a folder.
    std::filesystem::remove(store.file);
    EXPECT_EQ(errorReading(store), unreadable) << "no file";
    // An empty file would not do here, because SQLite opens one as an empty database.
    writeContents(store.file, std::string(8192, 'x'));
    EXPECT_EQ(errorReading(store), unreadable) << "a text file";
    std::filesystem::remove(store.file);
    std::filesystem::create_directory(store.file);
    EXPECT_EQ(errorReading(store), unreadable) << "a folder";
}

TEST(MaccyCursor, ReadsACopiedWriteAheadLogWhenItCameAlong)
{
    TemporaryDirectory folder;
    const std::filesystem::path original = folder / "original.sqlite";
    // WAL mode is recorded in the database file, so the connection opened next uses it as well.
    runSQL(original, "PRAGMA journal_mode = WAL;" + maccyFixture("schema.sql"));
    sqlite3* writer = nullptr;
    // This connection stays open until the files are copied. Closing the last one would fold the
    // log into the database and delete it.
    ASSERT_EQ(sqlite3_open(original.c_str(), &writer), SQLITE_OK);
    // With automatic checkpoints off, only the explicit one moves data. It puts the first item
    // into the database file and empties the log, so the second item exists in the log alone.
    ASSERT_EQ(sqlite3_exec(writer,
                           "PRAGMA wal_autocheckpoint = 0;"
                           "INSERT INTO ZHISTORYITEM (Z_PK) VALUES (1);"
                           "INSERT INTO ZHISTORYITEMCONTENT (ZITEM, ZTYPE, ZVALUE) VALUES (1, 'public.utf8-plain-text', 'checkpointed');"
                           "PRAGMA wal_checkpoint(TRUNCATE);"
                           "INSERT INTO ZHISTORYITEM (Z_PK) VALUES (2);"
                           "INSERT INTO ZHISTORYITEMCONTENT (ZITEM, ZTYPE, ZVALUE) VALUES (2, 'public.utf8-plain-text', 'in the log');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Copied while the other application still runs, so its log has not been folded in yet.
    for (const char* name : {"with", "without"})
        std::filesystem::create_directory(folder / name);
    std::filesystem::copy_file(original, folder / "with" / "Storage.sqlite");
    // SQLite looks for the log under the database's own name with -wal added, so the copy has to
    // be renamed along with it.
    std::filesystem::copy_file(original.string() + "-wal", folder / "with" / "Storage.sqlite-wal");
    std::filesystem::copy_file(original, folder / "without" / "Storage.sqlite");
    sqlite3_close(writer);

    const auto texts = [&](const char* name) {
        return textsOf(syncWait(drained(MaccyImporter().importedClips(folder / name / "Storage.sqlite"))));
    };
    EXPECT_EQ(texts("with"), (std::vector<std::string>{"checkpointed", "in the log"}));
    // Without its log the copy is still a consistent database; it simply ends at the last
    // checkpoint.
    EXPECT_EQ(texts("without"), (std::vector<std::string>{"checkpointed"}));
}

TEST(MaccyCursor, EndsAHostileStoreWithinItsBounds)
{
    // A value may have 1,048,576 bytes and a statement may run for 200 milliseconds. The zeroblob
    // of 2,000,000 bytes below passes the first bound, the endless views the second.
    const MaccyCursor::Bounds tight{.reader = {.valueLength = 1 << 20, .statementTime = std::chrono::milliseconds(200)}};
    // A recursive query with no end condition: it goes on producing rows for as long as it is
    // stepped.
    const std::string endless = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) ";
    struct Case {
        const char* name;
        std::string sql;
    };
    // The views carry the names and columns the cursor looks for, so they pass as tables and the
    // trouble starts only when rows are read.
    const Case cases[] = {
        {"an item view that never ends",
         "CREATE VIEW ZHISTORYITEM AS " + endless
             + "SELECT x AS Z_PK, NULL AS ZFIRSTCOPIEDAT FROM n;"
               "CREATE TABLE ZHISTORYITEMCONTENT (Z_PK INTEGER PRIMARY KEY, ZITEM INTEGER, ZTYPE TEXT, ZVALUE BLOB);"},
        {"a content view that never ends",
         "CREATE TABLE ZHISTORYITEM (Z_PK INTEGER PRIMARY KEY); INSERT INTO ZHISTORYITEM VALUES (1);"
         "CREATE VIEW ZHISTORYITEMCONTENT AS "
             + endless + "SELECT x AS Z_PK, 1 AS ZITEM, 'public.png' AS ZTYPE, x'00' AS ZVALUE FROM n;"},
        {"a value beyond the length SQLite may build",
         maccyFixture("schema.sql")
             + "INSERT INTO ZHISTORYITEM (Z_PK) VALUES (1);"
               "INSERT INTO ZHISTORYITEMCONTENT (ZITEM, ZTYPE, ZVALUE) VALUES (1, 'public.png', zeroblob(2000000));"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const MaccyStore store(test.sql);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(errorReading(store, tight), unreadable);
        // Far above the 200 milliseconds of one statement, to leave room for several statements
        // and a slow machine while still proving that the read ends.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    }
}

// An item is never dropped without a word: one beyond the bounds comes as unreadable, so the
// import counts it.
TEST(MaccyCursor, SkipsValuesAndMarksItemsBeyondTheCaptureBoundsUnreadable)
{
    const MaccyStore store(maccyFixture("schema.sql")
                           + "INSERT INTO ZHISTORYITEM (Z_PK) VALUES (1), (2), (3), (4), (5);"
                             "INSERT INTO ZHISTORYITEMCONTENT (ZITEM, ZTYPE, ZVALUE) VALUES "
                             "(1, 'public.utf8-plain-text', 'kept'),"
                             "(2, 'public.utf8-plain-text', zeroblob(60)), (2, 'public.html', zeroblob(60)),"
                             "(3, 'public.utf8-plain-text', zeroblob(70)), (3, 'public.html', '<p>'),"
                             "(4, 'org.qarbex.Maccy.Private', zeroblob(200)), (4, 'public.utf8-plain-text', 'private'),"
                             "(5, 'public.utf8-plain-text', 'also kept');");
    // Item 2 holds 60 + 60 = 120 bytes, over the 100 for an item. Item 3 loses its 70-byte text,
    // over the 64 for a representation, and keeps 3 bytes of HTML. Item 4 is refused for a
    // 200-byte private value, so types that are not imported count towards the size too. Item 5
    // shows that reading goes on afterwards.
    const std::vector<ImportedClip> clips = store.importedClips({.representationLimit = 64, .itemLimit = 100, .batchLimit = 100});
    EXPECT_EQ(textsOf(clips), (std::vector<std::string>{"kept", "(unreadable)", "(richText)", "(unreadable)", "also kept"}))
        << "the third item keeps what was within bounds; the second and fourth hold more than an item may";

    const MaccyStore oneLargeValue(maccyFixture("schema.sql")
                                   + "INSERT INTO ZHISTORYITEM (Z_PK) VALUES (1), (2);"
                                     "INSERT INTO ZHISTORYITEMCONTENT (ZITEM, ZTYPE, ZVALUE) VALUES "
                                     "(1, 'public.png', zeroblob(80)), (2, 'org.qarbex.Maccy.Private', 'only private');");
    // The 80 bytes fit the item's 100 but not a representation's 64, so nothing is left of item 1
    // and it is reported. Item 2 is within both bounds and yields no entry, not even an unreadable
    // one.
    EXPECT_EQ(textsOf(oneLargeValue.importedClips({.representationLimit = 64, .itemLimit = 100, .batchLimit = 100})),
              std::vector<std::string>{"(unreadable)"})
        << "a picture larger than one representation may be is unreadable; an item of private types alone is no clip";
}

TEST(MaccyCursor, ReadsABatchPastItsByteBudgetAsFewerItemsWithTheSameResult)
{
    const MaccyStore store;
    const std::vector<ImportedClip> whole = store.importedClips();
    // Only four texts as long as "Filler note 184", 15 bytes, fit into 64, so the batches have to
    // be cut down many times. No item turns unreadable, because each is within the item limit
    // itself.
    const std::vector<ImportedClip> budgeted = store.importedClips({.itemLimit = 64, .batchLimit = 64});
    // Fatal on purpose: the loop indexes both vectors by the size of one.
    ASSERT_EQ(textsOf(budgeted), textsOf(whole));
    for (std::size_t index = 0; index < whole.size(); ++index) {
        EXPECT_EQ(budgeted[index].clip.contentHash, whole[index].clip.contentHash);
        EXPECT_EQ(budgeted[index].clip.snapshot, whole[index].clip.snapshot);
    }

    // Keys read in an order other than import order: the newest key is imported first.
    const MaccyStore reversed(maccyFixture("schema.sql")
                              + "INSERT INTO ZHISTORYITEM (Z_PK, ZLASTCOPIEDAT) VALUES (1, 3), (2, 2), (3, 1);"
                                "INSERT INTO ZHISTORYITEMCONTENT (ZITEM, ZTYPE, ZVALUE) VALUES "
                                "(1, 'public.utf8-plain-text', 'one is newest'), (2, 'public.utf8-plain-text', 'two'),"
                                "(3, 'public.utf8-plain-text', 'three is oldest');");
    // The texts have 13, 3 and 15 bytes, 31 in all against a budget of 20. Cutting by key would
    // keep items 1 and 2, 16 bytes, and deliver them before the oldest. Cutting in import order
    // keeps 3 and 2, 18 bytes, and leaves item 1 for later.
    EXPECT_EQ(textsOf(reversed.importedClips({.itemLimit = 20, .batchLimit = 20})),
              (std::vector<std::string>{"three is oldest", "two", "one is newest"}));
}

TEST(MaccyCursor, NoticesCancellationAtTheNextBatch)
{
    const MaccyStore store;
    std::stop_source stop;
    PullStream<ImportedClip> stream = store.importer()->importedClips(store.file);
    // The first pull reads the whole first batch, before a stop is requested.
    EXPECT_TRUE(syncWait(stream.next(), stop.get_token()));
    stop.request_stop();
    // 197 more pulls, with the one above, use up the 198 clips of the first batch. They are
    // delivered despite the request, which is noticed only when the next batch is due.
    for (int index = 1; index < 198; ++index)
        EXPECT_TRUE(syncWait(stream.next(), stop.get_token())) << "the first batch is already read";
    EXPECT_THROW(syncWait(stream.next(), stop.get_token()), CancellationError);
}

TEST(MaccyImporter, FindsTheStoreWhereTheOtherApplicationKeepsIt)
{
    TemporaryDirectory home;
    EXPECT_FALSE(MaccyImporter::locateStore(home.path()));
    const std::filesystem::path plain = home / MaccyImporter::plainStorePath;
    std::filesystem::create_directories(plain.parent_path());
    // An empty file is enough: the store is found by its presence, and its contents are not
    // checked here.
    writeContents(plain, "");
    EXPECT_EQ(MaccyImporter::locateStore(home.path()), plain);
    const std::filesystem::path container = home / MaccyImporter::containerStorePath;
    std::filesystem::create_directories(container.parent_path());
    writeContents(container, "");
    // The plain store is made an hour newer, so a choice by modification time would pick it and
    // fail the next check.
    std::filesystem::last_write_time(plain, std::filesystem::last_write_time(container) + std::chrono::hours(1));
    EXPECT_EQ(MaccyImporter::locateStore(home.path()), container) << "the container wins, however new the other";
    EXPECT_EQ(MaccyImporter().name(), "Maccy");
}

} // namespace
} // namespace tavlo::testing
