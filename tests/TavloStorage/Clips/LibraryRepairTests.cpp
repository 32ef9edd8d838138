// Repairing a damaged library: damage to what follows from the clip rows gives every clip back;
// damage to the clip rows themselves gives back every clip outside the damaged pages, with its
// formats, its blob and its sealing.
#include "ClipTesting.h"

#include "TavloStorage/LibraryRepair.h"
#include "TavloStorage/LibrarySchema.h"
#include "TestSupport/TemporaryDirectory.h"

#include <fstream>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

constexpr int clipCount = 300;
const std::string largeText(200'000, 'L');

class LibraryRepairTest : public ::testing::Test {
public:
    LibraryRepairTest()
    {
        ClipRepository repository(library.database, library.blobs, library.time, library.sealer);
        for (int index = 0; index < clipCount; ++index)
            syncWait(repository.ingest(textCopy("clip number " + std::to_string(index) + " of the history")));
        syncWait(repository.ingest(textCopy("hunter2 password", ContentKind::text, Sensitivity::sensitive)));
        syncWait(repository.ingest(textCopy(largeText)));
        library.close();
    }

    fs::path file() const { return library.paths.database; }
    static std::string bytesOf(const fs::path& path)
    {
        std::ifstream input(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(input), {});
    }

    std::int64_t single(const fs::path& database, const std::string& sql) const
    {
        const std::unique_ptr<Connection> connection = Connection::open(database, ConnectionOptions{.readOnly = true});
        Statement row = connection->query(sql);
        row.step();
        return row.int64(0);
    }

    // The pages of the named tree, in order, and how many cells each holds, as SQLite counts them.
    std::vector<std::pair<std::int64_t, std::int64_t>> pagesOf(const std::string& name) const
    {
        const std::unique_ptr<Connection> connection = Connection::open(file(), ConnectionOptions{.readOnly = true});
        Statement rows = connection->query("SELECT pageno, ncell FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY pageno", name);
        std::vector<std::pair<std::int64_t, std::int64_t>> pages;
        while (rows.step())
            pages.emplace_back(rows.int64(0), rows.int64(1));
        return pages;
    }

    void overwrite(std::int64_t offset, std::size_t length) const
    {
        std::fstream library(file(), std::ios::in | std::ios::out | std::ios::binary);
        library.seekp(offset);
        const std::string garbage(length, '\xA5');
        library.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        ASSERT_TRUE(library.good());
    }
    void overwritePage(std::int64_t page) const { overwrite((page - 1) * pageSize, pageSize); }

    // The leaf page of the schema that holds the row naming `table`.
    std::int64_t schemaLeafNaming(const std::string& table) const
    {
        const std::string bytes = bytesOf(file());
        for (const auto& [page, cells] : pagesOf("sqlite_schema")) {
            const std::string_view content(bytes.data() + (page - 1) * pageSize, static_cast<std::size_t>(pageSize));
            if (content.find("CREATE TABLE " + table + " (") != std::string_view::npos)
                return page;
        }
        return 0;
    }

    // Whether the write-ahead log holds a frame of the page, in any of its commits.
    bool logHoldsPage(std::int64_t page) const
    {
        const std::string bytes = bytesOf(fs::path(file()).concat("-wal"));
        constexpr std::size_t logHeader = 32;
        constexpr std::size_t frameHeader = 24;
        const std::size_t frame = frameHeader + static_cast<std::size_t>(pageSize);
        for (std::size_t offset = logHeader; offset + frame <= bytes.size(); offset += frame) {
            std::int64_t number = 0;
            for (std::size_t index = 0; index < 4; ++index)
                number = (number << 8) | static_cast<unsigned char>(bytes[offset + index]);
            if (number == page)
                return true;
        }
        return false;
    }

    LibraryRepair::Result repair() const { return LibraryRepair::repair(file(), repaired, library.blobs, library.time.now()); }

    // Opens the repaired library as the application does and reads back what a user reaches.
    struct Reached {
        std::int64_t liveClips = 0;
        std::int64_t searchable = 0;
        std::int64_t sealedRows = 0;
        std::optional<std::string> largeTextBack;
        std::int64_t liveCountSum = 0;
    };
    Reached reach()
    {
        auto database = TavloDatabase::open(repaired, false, BackgroundScheduling{library.clock, library.executor});
        ClipRepository repository(database, library.blobs, library.time, library.sealer);
        Reached reached;
        database->writer().blockingRead([&](Connection& connection) {
            Statement live = connection.query("SELECT count(*) FROM clip WHERE deleted_at IS NULL");
            live.step();
            reached.liveClips = live.int64(0);
            Statement matches = connection.query("SELECT count(*) FROM clip_search WHERE clip_search MATCH 'history'");
            matches.step();
            reached.searchable = matches.int64(0);
            Statement sealed = connection.query("SELECT count(*) FROM representation WHERE is_sealed <> 0");
            sealed.step();
            reached.sealedRows = sealed.int64(0);
            Statement counted = connection.query("SELECT coalesce(sum(n), 0) FROM clip_live_count");
            counted.step();
            reached.liveCountSum = counted.int64(0);
        });
        const std::vector<ClipSummary> recent = syncWait(repository.recentSummaries(1));
        if (!recent.empty()) {
            const PasteboardPayload payload = syncWait(repository.snapshot(recent.front().id));
            if (!payload.items.empty() && !payload.items.front().representations.empty()) {
                const auto& data = payload.items.front().representations.front().data;
                reached.largeTextBack = std::string(data.begin(), data.end());
            }
        }
        return reached;
    }

    // Repairs and checks that every clip came back as a user reaches it, the repaired file sound.
    void expectEveryClipBack(LibraryRepair::Method method)
    {
        const LibraryRepair::Result result = repair();
        EXPECT_EQ(result.method, method);
        EXPECT_EQ(result.clipsRecovered, clipCount + 2);
        const Reached reached = reach();
        EXPECT_EQ(reached.liveClips, clipCount + 2);
        EXPECT_EQ(reached.searchable, clipCount);
        EXPECT_EQ(reached.liveCountSum, clipCount + 2);
        EXPECT_EQ(reached.sealedRows, 1) << "the sensitive clip stays sealed";
        EXPECT_TRUE(reached.largeTextBack == largeText) << "the blob is found again by its hash";
        EXPECT_TRUE(TavloDatabase::checkHealth(repaired));
    }

    LibraryFixture library;
    fs::path repaired = library.folder / "Support" / "Tavlo.sqlite.repaired";
    std::int64_t pageSize = single(library.paths.database, "PRAGMA page_size");
};

TEST_F(LibraryRepairTest, DamageOnlyToWhatFollowsFromTheClipRowsGivesEveryClipBack)
{
    for (const std::string tree : {"clip_live_count", "clip_live_recency", "clip_search_data", "sqlite_autoindex_clip_1"}) {
        SCOPED_TRACE(tree);
        const std::string pristine = bytesOf(file());
        const auto pages = pagesOf(tree);
        ASSERT_FALSE(pages.empty());
        overwritePage(pages.front().first);
        EXPECT_FALSE(TavloDatabase::checkHealth(file()));

        expectEveryClipBack(LibraryRepair::Method::rebuilt);

        fs::remove(repaired);
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << pristine;
    }
}

TEST_F(LibraryRepairTest, ADamagedClipPageCostsOnlyTheClipsOnIt)
{
    const auto pages = pagesOf("clip");
    ASSERT_GE(pages.size(), 3u);
    const auto [page, cells] = pages[pages.size() / 2];
    overwritePage(page);

    const LibraryRepair::Result result = repair();
    EXPECT_EQ(result.method, LibraryRepair::Method::salvaged);
    EXPECT_EQ(result.clipsBefore, clipCount + 2) << "an index still counts them";
    EXPECT_EQ(result.clipsRecovered, clipCount + 2 - cells);
    const Reached reached = reach();
    EXPECT_EQ(reached.liveClips, clipCount + 2 - cells);
    EXPECT_EQ(reached.liveCountSum, reached.liveClips);
    EXPECT_EQ(reached.sealedRows, 1);
    EXPECT_EQ(reached.largeTextBack, largeText);
    EXPECT_TRUE(TavloDatabase::checkHealth(repaired));
}

TEST_F(LibraryRepairTest, AnOverwrittenHeaderLosesNothingAndACutFileOnlyWhatWasCut)
{
    const std::string pristine = bytesOf(file());
    overwrite(0, 100);
    LibraryRepair::Result result = repair();
    EXPECT_EQ(result.method, LibraryRepair::Method::salvaged);
    EXPECT_EQ(result.clipsRecovered, clipCount + 2);
    EXPECT_EQ(reach().liveClips, clipCount + 2);
    fs::remove(repaired);
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << pristine;

    // Cut before the middle page of the clip table: the clips on the pages before it stay.
    const auto pages = pagesOf("clip");
    const std::int64_t cut = pages[pages.size() / 2].first;
    std::int64_t kept = 0;
    for (const auto& [page, cells] : pages)
        kept += page < cut ? cells : 0;
    fs::resize_file(file(), static_cast<std::uintmax_t>((cut - 1) * pageSize));
    result = repair();
    EXPECT_EQ(result.method, LibraryRepair::Method::salvaged);
    EXPECT_EQ(result.clipsRecovered, kept);
    EXPECT_EQ(reach().liveClips, kept);
    EXPECT_TRUE(TavloDatabase::checkHealth(repaired));
}

// The schema names every table's root page; without it the recovery finds the rows but not whose
// they are. The library's own schema at its recorded version says it again.
TEST_F(LibraryRepairTest, ADamagedSchemaCostsNoClip)
{
    const std::string pristine = bytesOf(file());
    const std::int64_t clipLeaf = schemaLeafNaming("clip");
    ASSERT_GT(clipLeaf, 1);
    std::vector<std::int64_t> schemaPages{1};
    for (const auto& [page, cells] : pagesOf("sqlite_schema"))
        schemaPages.push_back(page);
    struct Case {
        const char* name;
        std::vector<std::int64_t> pages; // page 1 only after its header
    };
    for (const Case& damage : {Case{"the schema leaf naming the clip table", {clipLeaf}}, Case{"page 1 after its header", {1}},
                               Case{"every page of the schema", schemaPages}}) {
        SCOPED_TRACE(damage.name);
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << pristine;
        for (const std::int64_t page : damage.pages) {
            if (page == 1)
                overwrite(100, static_cast<std::size_t>(pageSize - 100));
            else
                overwritePage(page);
        }
        EXPECT_FALSE(TavloDatabase::checkHealth(file()));

        expectEveryClipBack(LibraryRepair::Method::salvaged);
        fs::remove(repaired);
    }

    // Analysed after its migrations, the file holds SQLite's statistics table after its own trees.
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << pristine;
    Connection::open(file(), ConnectionOptions{})->execute("ANALYZE");
    overwrite(100, static_cast<std::size_t>(pageSize - 100));
    expectEveryClipBack(LibraryRepair::Method::salvaged);
}

// A run that ended with the library still open leaves its last writes in the log for the next
// launch to fold in, while pages of the file were damaged. With the first page in the log, SQLite
// reads that page from the log and follows it into a damaged schema; without it, a damaged header
// is the file's own. Either way Repair reads the file with the log's pages in it and loses none of
// the writes the log holds.
TEST_F(LibraryRepairTest, DamageUnderALogTheLastRunLeftCostsNoClipNorWhatTheLogHolds)
{
    const std::string pristine = bytesOf(file());
    const std::int64_t clipLeaf = schemaLeafNaming("clip");
    ASSERT_GT(clipLeaf, 1);
    constexpr int lastCopies = 20;
    constexpr int lockedLast = 10;
    struct Case {
        const char* name;
        bool copiesInLog; // else clips locked, which rewrites clip pages only
        std::int64_t offset;
        std::int64_t length;
    };
    for (const Case damage :
         {Case{"the schema leaf naming the clip table and the page after it", true, (clipLeaf - 1) * pageSize, 2 * pageSize},
          Case{"the header", false, 0, 100}}) {
        SCOPED_TRACE(damage.name);
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << pristine;
        // The files as the run left them, copied while its connections were open: closing the last
        // one would fold the log into the file.
        const fs::path aside = library.folder / "as the run left it";
        fs::remove_all(aside);
        fs::create_directories(aside);
        const auto keepAsTheRunLeftIt = [&] {
            for (const char* suffix : {"", "-wal"})
                fs::copy_file(fs::path(file()).concat(suffix), fs::path(aside / "Tavlo.sqlite").concat(suffix));
        };
        if (damage.copiesInLog) {
            library.database = TavloDatabase::open(library.paths, BackgroundScheduling{library.clock, library.executor});
            ClipRepository repository(library.database, library.blobs, library.time, library.sealer);
            for (int index = 0; index < lastCopies; ++index)
                syncWait(repository.ingest(textCopy("copied last, number " + std::to_string(index))));
            library.settle();
            keepAsTheRunLeftIt();
            library.close();
        } else {
            // Opening the library writes its first page; a connection of its own does not.
            const std::unique_ptr<Connection> connection = Connection::open(file(), ConnectionOptions{});
            connection->execute("UPDATE clip SET is_locked = 1 WHERE id <= ?", std::int64_t{lockedLast});
            keepAsTheRunLeftIt();
        }
        for (const char* suffix : {"", "-wal"})
            fs::copy_file(fs::path(aside / "Tavlo.sqlite").concat(suffix), fs::path(file()).concat(suffix),
                          fs::copy_options::overwrite_existing);
        fs::remove(fs::path(file()).concat("-shm"));
        ASSERT_EQ(logHoldsPage(1), damage.copiesInLog);
        overwrite(damage.offset, static_cast<std::size_t>(damage.length));
        EXPECT_FALSE(TavloDatabase::checkHealth(file()));

        const LibraryRepair::Result result = repair();
        EXPECT_EQ(result.method, LibraryRepair::Method::salvaged);
        EXPECT_EQ(result.clipsRecovered, clipCount + 2 + (damage.copiesInLog ? lastCopies : 0));
        EXPECT_EQ(single(repaired, "SELECT count(*) FROM clip WHERE preview_text LIKE 'copied last, %'"),
                  damage.copiesInLog ? lastCopies : 0);
        EXPECT_EQ(single(repaired, "SELECT sum(is_locked) FROM clip"), damage.copiesInLog ? 0 : lockedLast);
        EXPECT_TRUE(TavloDatabase::checkHealth(repaired));
        EXPECT_TRUE(fs::exists(fs::path(file()).concat("-wal"))) << "the damaged library's log stays as it was";
        EXPECT_FALSE(fs::exists(fs::path(repaired).concat(".folded"))) << "the folded copy goes once the repair is built";
        fs::remove(repaired);
        fs::remove(fs::path(file()).concat("-wal"));
    }
}

// A library that an older Tavlo left at an earlier migration, its clips written before and after
// a migration added columns: without its schema, the root pages are those of that migration, and
// the older rows, a few fields short, come back with the added columns' defaults. Its small pages
// put pointer-map pages among the clip table's, which the recovery can take for interior pages.
TEST(OlderLibraryRepair, ASchemaLostAtAnEarlierMigrationCostsNoClip)
{
    const TemporaryDirectory folder;
    const fs::path file = folder / "Tavlo.sqlite";
    constexpr int perMigration = 1000;
    constexpr int pageSize = 1024;
    {
        const std::unique_ptr<Connection> connection = Connection::open(file, ConnectionOptions{});
        connection->execute("PRAGMA page_size = " + std::to_string(pageSize));
        TavloDatabase::prepareConnection(*connection);
        auto insertClips = [&](int first, bool locked) {
            connection->inTransaction(TransactionKind::write, [&](Connection& writer) {
                for (int index = first; index < first + perMigration; ++index) {
                    writer.execute("INSERT INTO clip (uuid, kind, preview_text, content_hash, created_at, last_used_at, modified_at,"
                                   " recency_seq) VALUES (randomblob(16), 'text', ?, randomblob(32), 1, 1, 1, ?)",
                                   "older clip " + std::to_string(index), static_cast<std::int64_t>(index + 1));
                    if (locked)
                        writer.execute("UPDATE clip SET is_locked = 1 WHERE id = ?", writer.lastInsertRowID());
                }
            });
        };
        LibrarySchema::migrator(1).migrate(*connection);
        insertClips(0, false);
        LibrarySchema::migrator(3).migrate(*connection);
        insertClips(perMigration, true);
        connection->checkpoint(CheckpointMode::truncate);
    }
    {
        std::fstream library(file, std::ios::in | std::ios::out | std::ios::binary);
        library.seekp(100);
        const std::string garbage(pageSize - 100, '\xA5');
        library.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }

    const fs::path repaired = folder / "Tavlo.sqlite.repaired";
    const LibraryRepair::Result result = LibraryRepair::repair(file, repaired, BlobStore(folder / "Blobs"), Timestamp(2));
    EXPECT_EQ(result.method, LibraryRepair::Method::salvaged);
    EXPECT_EQ(result.clipsRecovered, 2 * perMigration);
    const std::unique_ptr<Connection> connection = Connection::open(repaired, ConnectionOptions{.readOnly = true});
    Statement locked = connection->query("SELECT sum(is_locked), sum(hash_is_keyed), count(DISTINCT preview_text) FROM clip");
    ASSERT_TRUE(locked.step());
    EXPECT_EQ(locked.int64(0), perMigration) << "the later rows keep their own values";
    EXPECT_EQ(locked.int64(1), 0) << "the older rows take the defaults";
    EXPECT_EQ(locked.int64(2), 2 * perMigration);
}

} // namespace
} // namespace tavlo::testing
