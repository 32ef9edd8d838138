// The integrity check, the library's figures and the thumbnail keys still in use.
#include "TavloStorage/Core/CapturedLog.h"
#include "TavloStorage/FirstRow.h"
#include "TavloStorage/Maintenance/MaintenanceLibrary.h"

namespace tavlo::testing {
namespace {

// Checks the read-only answers about a library: whether it is intact, how much it holds and which
// thumbnails it still needs. Tests write rows straight into the tables, so sizes, kinds and
// tombstones are exact and need no real content. `databaseBytes` measures the file's size
// separately, as a second opinion on the figure that the statistics report.
class FiguresTest : public MaintenanceTest {
protected:
    std::int64_t databaseBytes()
    {
        return library.read([](Connection& connection) {
            Statement size = connection.query("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()");
            size.step();
            return size.int64(0);
        });
    }
};

TEST_F(FiguresTest, IntegrityIsOneOKRowAndEachProblemIsCounted)
{
    EXPECT_TRUE(syncWait(maintenance.checkIntegrity()));

    CapturedLog log;
    // Two rows that break a constraint the table's definition gained behind the engine's back.
    library.write([](Connection& connection) {
        connection.execute("CREATE TABLE damaged (value INTEGER)");
        // One NULL per row, so the later NOT NULL definition is broken twice and the check reports
        // two problems.
        connection.execute("INSERT INTO damaged VALUES (NULL), (NULL)");
        const std::int64_t schemaVersion = firstInt64(connection, "PRAGMA schema_version").value();
        // SQLite refuses direct changes to `sqlite_schema` unless this is on.
        connection.execute("PRAGMA writable_schema = ON");
        connection.execute("UPDATE sqlite_schema SET sql = 'CREATE TABLE damaged (value INTEGER NOT NULL)' WHERE name = 'damaged'");
        connection.execute("PRAGMA writable_schema = OFF");
        connection.execute("PRAGMA schema_version = " + std::to_string(schemaVersion + 1));
    });

    EXPECT_FALSE(syncWait(maintenance.checkIntegrity()));
    EXPECT_EQ(log.messages("storage"), std::vector<std::string>{"quick_check reported 2 problems"});
}

TEST_F(FiguresTest, StatisticsCountLiveClipsAndRecordedSizes)
{
    const StoreStatistics empty = syncWait(maintenance.statistics());
    EXPECT_EQ(empty.clipCount, 0);
    EXPECT_EQ(empty.blobBytes, 0);
    // A kind without clips has no entry at all, not an entry of zero.
    EXPECT_TRUE(empty.bytesByKind.empty());
    EXPECT_EQ(empty.databaseBytes, databaseBytes());

    addClip({.byteSize = 10});
    addClip({.byteSize = 20});
    addClip({.kind = "image", .byteSize = 300});
    addClip({.kind = "other", .byteSize = 4});
    // An unknown kind is added to `other`: 4 + 5 gives the 9 expected below.
    addClip({.kind = "hologram", .byteSize = 5}); // a kind of another version
    // Large enough to stand out: counted by mistake, it would turn the 300 bytes of images into
    // 7,300.
    addClip({.kind = "image", .byteSize = 7'000, .isDeleted = true});
    library.write([](Connection& connection) {
        // Neither digest has a file, so the expected 40,002 can only come from the recorded sizes.
        connection.execute("INSERT INTO blob (hash, byte_size, created_at) VALUES (?, 40000, 0), (?, 2, 0)", Digest::sha256("a").bytes(),
                           Digest::sha256("b").bytes());
    });

    const StoreStatistics filled = syncWait(maintenance.statistics());

    EXPECT_EQ(filled.clipCount, 5);
    EXPECT_EQ(filled.blobBytes, 40'002);
    EXPECT_EQ(filled.bytesByKind,
              (std::map<ContentKind, std::int64_t>{{ContentKind::text, 30}, {ContentKind::image, 300}, {ContentKind::other, 9}}));
    EXPECT_EQ(filled.databaseBytes, databaseBytes());
}

TEST_F(FiguresTest, ThumbnailKeysOfLiveClipsOnce)
{
    addClip({.thumbnailKey = "a"});
    addClip({.thumbnailKey = "a"});
    addClip({.thumbnailKey = "b"});
    // A clip without a thumbnail adds no key, not even an empty one.
    addClip({});
    addClip({.thumbnailKey = "c", .isDeleted = true});

    EXPECT_EQ(syncWait(maintenance.thumbnailKeysInUse()), (std::set<std::string>{"a", "b"}));
}

} // namespace
} // namespace tavlo::testing
