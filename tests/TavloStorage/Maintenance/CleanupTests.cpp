// Blob collection and incremental vacuum.
#include "TavloStorage/Core/CapturedLog.h"
#include "TavloStorage/Maintenance/MaintenanceLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

namespace tavlo::testing {
namespace {

// Runs blob collection and incremental vacuum against a real library and checks what is left on
// disk and in the tables. The helpers create a blob file and its `blob` row separately, so a test
// can have either without the other. Collection works on the same database and blob folder as the
// fixture, so its effects are read back through `blobRows`, the file system and the captured log.
// The vacuum test instead watches SQLite's count of free pages.
class CleanupTest : public MaintenanceTest {
protected:
    // A blob file of the bytes, with or without its `blob` row.
    Digest storeBlob(const std::string& content, bool withRow = true)
    {
        // Storing writes only the file. The row is a separate insert, which is what lets `withRow
        // = false` leave a file that the `blob` table does not know.
        const Digest digest = library.blobs.store(bytesOf(content));
        if (withRow)
            insertBlobRow(digest, static_cast<std::int64_t>(content.size()));
        return digest;
    }

    void insertBlobRow(const Digest& digest, std::int64_t byteSize)
    {
        library.write([&](Connection& connection) {
            connection.execute("INSERT INTO blob (hash, byte_size, created_at) VALUES (?, ?, 0)", digest.bytes(), byteSize);
        });
    }

    std::set<std::vector<std::uint8_t>> blobRows()
    {
        return library.read([](Connection& connection) {
            std::set<std::vector<std::uint8_t>> hashes;
            Statement rows = connection.query("SELECT hash FROM blob");
            while (rows.step())
                hashes.insert(rows.blob(0));
            return hashes;
        });
    }

    // Copies the digest into the vector type that a row's blob column is read as, so expected
    // digests compare directly with `blobRows`.
    static std::vector<std::uint8_t> bytesOfDigest(const Digest& digest) { return {digest.bytes().begin(), digest.bytes().end()}; }

    // A file in the blob store's temporary folder last modified at the time.
    std::filesystem::path temporaryFile(const std::string& name, Timestamp modified)
    {
        const std::filesystem::path folder = library.blobs.root() / BlobStore::temporaryFolderName;
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / name;
        // The unnamed stream closes at the end of this statement, so its write is finished before
        // the times are set below. A later flush would move the modification time back to the
        // present.
        std::ofstream(file) << "interrupted write";
        // Whole seconds are enough: the part of a second dropped here is far less than the minute
        // the test keeps on either side of the hour.
        const timespec time{modified.milliseconds / 1000, 0};
        // utimensat takes the access time first and the modification time second; both get the
        // same value.
        const timespec times[2] = {time, time};
        EXPECT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        return file;
    }
};

// Files named by a representation, an edited original or a file snapshot stay, with or without
// their `blob` rows; every other file goes and is counted, and so does every unreferenced row,
// file or not. Temporary files an hour old go too, uncounted.
TEST_F(CleanupTest, RemovesExactlyWhatNothingReferences)
{
    // At 40,000 bytes the text is kept as a blob file, which the query for `represented` below
    // depends on. Each blob repeats a different letter, because equal content would give equal
    // digests and one shared file.
    const ClipID clip = ingest(textCopy(std::string(40'000, 'r'))).summary.id;
    const Digest original = storeBlob(std::string(40'000, 'o'));
    // Without a `blob` row, only the `file_ref` row below speaks for this file.
    const Digest snapshot = storeBlob(std::string(40'000, 's'), false);
    library.write([&](Connection& connection) {
        // Selecting from `clip` turns the public UUID into the internal row id that the foreign
        // column holds.
        connection.execute("INSERT INTO clip_original (clip_id, item_index, type, ordinal, byte_size, blob_hash, edited_at)"
                           " SELECT id, 0, 'public.utf8-plain-text', 0, 40000, ?, 0 FROM clip WHERE uuid = ?",
                           original.bytes(), clip.uuid().bytes());
        connection.execute("INSERT INTO file_ref (clip_id, item_index, url, snapshot_blob_hash)"
                           " SELECT id, 1, 'file:///tmp/a.txt', ? FROM clip WHERE uuid = ?",
                           snapshot.bytes(), clip.uuid().bytes());
    });
    const Digest represented = Digest::decoded(library.read([](Connection& connection) {
        Statement row = connection.query("SELECT blob_hash FROM representation WHERE blob_hash IS NOT NULL");
        row.step();
        return row.blob(0);
    }));
    const Digest unreferenced = storeBlob("nothing names this");
    const Digest unreferencedWithoutRow = storeBlob("nor this", false);
    // A digest of content that was never stored, so its row names a file that does not exist. The
    // 12 is the length of that text.
    const Digest rowWithoutFile = Digest::sha256("gone already");
    insertBlobRow(rowWithoutFile, 12);
    // One minute past the hour and one minute short of it, so the two files fall on opposite sides
    // of the age limit.
    const std::filesystem::path staleTemporary = temporaryFile("stale", now.advanced(Duration::minutes(-61)));
    const std::filesystem::path freshTemporary = temporaryFile("fresh", now.advanced(Duration::minutes(-59)));
    // Starts capturing after the setup, so the exact comparison below sees the collection's
    // messages.
    CapturedLog log;

    // Two files count: `unreferenced` and `unreferencedWithoutRow`. The row without a file and the
    // stale temporary file go too but add nothing.
    EXPECT_EQ(syncWait(maintenance.collectGarbage()), 2);

    for (const Digest& kept : {represented, original, snapshot})
        EXPECT_TRUE(std::filesystem::exists(library.blobs.fileURL(kept))) << kept.hexString();
    for (const Digest& removed : {unreferenced, unreferencedWithoutRow})
        EXPECT_FALSE(std::filesystem::exists(library.blobs.fileURL(removed))) << removed.hexString();
    // The snapshot's digest is missing here although its file stayed: collection does not add rows
    // for files that lack one.
    EXPECT_EQ(blobRows(), (std::set{bytesOfDigest(represented), bytesOfDigest(original)}));
    EXPECT_FALSE(std::filesystem::exists(staleTemporary));
    EXPECT_TRUE(std::filesystem::exists(freshTemporary));
    EXPECT_EQ(log.messages("storage"), std::vector<std::string>{"Blob GC removed 2 files"});

    // A second run finds nothing more to remove, and the fresh temporary file is still not
    // counted.
    EXPECT_EQ(syncWait(maintenance.collectGarbage()), 0);
}

TEST_F(CleanupTest, WithoutBlobFolderOnlyRowsGo)
{
    CapturedLog log;
    insertBlobRow(Digest::sha256("unreferenced"), 12);
    // Shares the library's database but looks for blobs in a folder nobody created, so a missing
    // folder has to be taken as holding no files.
    MaintenanceRepository withoutFolder(library.database, BlobStore(library.folder.path() / "NoBlobs"), library.time);

    EXPECT_EQ(syncWait(withoutFolder.collectGarbage()), 0);

    EXPECT_TRUE(blobRows().empty());
    // With no file removed there is no log line, even though a row went.
    EXPECT_TRUE(log.messages("storage").empty());
}

TEST_F(CleanupTest, VacuumReleasesThatManyFreePagesOrAllOfThem)
{
    const auto freePages = [this] {
        return library.read([](Connection& connection) {
            Statement row = connection.query("PRAGMA freelist_count");
            row.step();
            return row.int64(0);
        });
    };
    // Dropping a filled table leaves its pages on the free list instead of shrinking the file,
    // which gives the vacuum something to release.
    const auto makeFreePages = [this] {
        library.write([](Connection& connection) {
            connection.execute("CREATE TABLE filler (data BLOB)");
            // More free pages than one step of the vacuum gives back.
            for (int row = 0; row < 300; ++row)
                connection.execute("INSERT INTO filler VALUES (zeroblob(8000))");
            connection.execute("DROP TABLE filler");
        });
    };
    makeFreePages();
    const std::int64_t before = freePages();
    // The exact counts below take 3 and then 300 pages. Starting above 600 leaves more than 297
    // for the call that must release the rest.
    ASSERT_GT(before, 600);

    syncWait(maintenance.vacuum(3));
    EXPECT_EQ(freePages(), before - 3);
    syncWait(maintenance.vacuum(300));
    EXPECT_EQ(freePages(), before - 303);
    // Zero means no limit, not no work.
    syncWait(maintenance.vacuum(0));
    EXPECT_EQ(freePages(), 0);
    // The free list is empty by now, so it is filled again; otherwise the negative limit would
    // pass without releasing anything.
    makeFreePages();
    syncWait(maintenance.vacuum(-7));
    EXPECT_EQ(freePages(), 0);
}

} // namespace
} // namespace tavlo::testing
