// The content-addressed blob files: layout, durable replacement, reads, removal and listing.
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/Core/LibraryFiles.h"
#include "TavloStorage/LibraryFixture.h"

#include "TavloDomain/StorageError.h"
#include "TestSupport/Bytes.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;

using testing::bytes;

// Builds the string from pointer and length, so zero bytes inside a blob survive and the text no
// longer depends on the BlobData.
std::string textOf(const BlobData& data)
{
    return std::string(reinterpret_cast<const char*>(data.bytes().data()), data.size());
}

// Uses lstat so that a symbolic link would report its own mode and not that of its target.
unsigned permissions(const fs::path& path)
{
    struct stat status { };
    ::lstat(path.c_str(), &status);
    // The mask drops the file type bits and keeps the permission and special bits: a regular file
    // with mode 0100600 comes out as 0600.
    return status.st_mode & 07777;
}

// Runs the operation and returns the case and digest of the StorageError it throws.
template <typename Operation> std::pair<StorageError::Case, Digest> storageFailure(Operation operation)
{
    try {
        operation();
    } catch (const StorageError& error) {
        return {error.errorCase(), error.digest()};
    }
    // ADD_FAILURE records the failure without returning, which a function with a result needs. The
    // pair returned next is just a filler, and the test is already marked as failed.
    ADD_FAILURE() << "no StorageError was thrown";
    return {StorageError::Case::notFound, Digest()};
}

TEST(BlobStore, StoredBytesLiveInAPrivateFileNamedByTheirDigest)
{
    TemporaryDirectory folder;
    const BlobStore store(folder / "Blobs");
    const std::vector<std::uint8_t> picture = bytes("a picture, say");

    const Digest digest = store.store(picture);
    EXPECT_EQ(digest, Digest::sha256(picture));
    const std::string hex = digest.hexString();
    // The first two pairs of hex digits name two levels of folders and the file keeps the full
    // digest: abcd12... lies at Blobs/ab/cd/abcd12...
    const fs::path file = folder / "Blobs" / hex.substr(0, 2) / hex.substr(2, 2) / hex;
    EXPECT_EQ(store.fileURL(digest), file);
    EXPECT_EQ(testing::fileBytes(file), "a picture, say");
    EXPECT_EQ(permissions(file), 0600u);
    EXPECT_EQ(permissions(file.parent_path()), 0700u);
    EXPECT_EQ(permissions(folder / "Blobs" / ".tmp"), 0700u);
    EXPECT_TRUE(fs::is_empty(folder / "Blobs" / ".tmp")) << "the temporary name was renamed away";
    EXPECT_EQ(textOf(store.read(digest)), "a picture, say");
}

// Shows that write compares sizes and not contents: "abcd" stays although "wxyz" was handed in,
// while the three bytes of "abc" give way.
TEST(BlobStore, WriteKeepsAFileOfTheSameSizeAndReplacesAnythingElse)
{
    // The digest belongs to none of the contents below. Neither write nor read checks the bytes
    // against it, which is what lets the cases tell the old content from the new.
    const Digest digest = Digest::sha256(std::string_view("name"));
    struct Case {
        const char* name;
        std::string existing; // empty: a symbolic link stands at the blob's path
        std::string written;
        std::string afterwards;
        bool createsTemporaryFolder;
    };
    const Case cases[] = {
        {"a file of the same size is taken as the blob", "abcd", "wxyz", "abcd", false},
        {"a file of another size is replaced", "abc", "wxyz", "wxyz", true},
        {"an empty blob exists once written", "", "", "", false},
        {"a symbolic link is replaced by a file", "(link)", "wxyz", "wxyz", true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TemporaryDirectory folder;
        const BlobStore store(folder / "Blobs");
        const fs::path file = store.fileURL(digest);
        fs::create_directories(file.parent_path());
        if (std::string(testCase.existing) == "(link)") {
            // The target has the same four bytes as the blob to be written, so a size check that
            // followed the link would wrongly keep it.
            testing::writeFileBytes(folder / "elsewhere", "wxyz");
            fs::create_symlink(folder / "elsewhere", file);
            EXPECT_EQ(storageFailure([&] { store.read(digest); }), std::pair(StorageError::Case::blobMissing, digest))
                << "a link is no blob";
        } else {
            testing::writeFileBytes(file, testCase.existing);
        }

        store.write(bytes(testCase.written), digest);
        // The temporary folder is made on the first write that needs it, so its absence shows that
        // the existing file was kept without any new file being written.
        EXPECT_EQ(fs::exists(folder / "Blobs" / ".tmp"), testCase.createsTemporaryFolder);
        // symlink_status looks at the path itself. A plain status would follow a link left in
        // place and report the regular file behind it.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(textOf(store.read(digest)), testCase.afterwards);
    }
}

TEST(BlobStore, FailedWriteLeavesNoTemporaryFileAndThePathAsItWas)
{
    TemporaryDirectory folder;
    const Digest digest = Digest::sha256(std::string_view("blocked"));
    {
        const BlobStore store(folder / "Blobs");
        // A folder with content where the blob should go: the rename into place fails.
        fs::create_directories(store.fileURL(digest) / "inside");
        // The folder is not empty, so no file can be renamed over it. By then the temporary file
        // has been written, and the next check shows that the failure path removes it.
        EXPECT_EQ(storageFailure([&] { store.write(bytes("data"), digest); }), std::pair(StorageError::Case::blobWriteFailed, digest));
        EXPECT_TRUE(fs::is_empty(folder / "Blobs" / ".tmp"));
        EXPECT_TRUE(fs::is_directory(store.fileURL(digest) / "inside"));
    }
    // A file where the blobs folder should be: no folder can be made.
    testing::writeFileBytes(folder / "NotAFolder", "x");
    // Constructing a store on an unusable path does not fail; the error appears with the first
    // write and has the same case as a failed rename.
    const BlobStore store(folder / "NotAFolder");
    EXPECT_EQ(storageFailure([&] { store.write(bytes("data"), digest); }), std::pair(StorageError::Case::blobWriteFailed, digest));
}

TEST(BlobStore, LargeBlobsAreMappedSmallOnesCopied)
{
    TemporaryDirectory folder;
    const BlobStore store(folder / "Blobs");
    // The two sizes stand on either side of the limit: a blob of exactly largestCopiedRead bytes
    // is still copied, and one byte more is mapped.
    for (const std::size_t size : {BlobStore::largestCopiedRead, BlobStore::largestCopiedRead + 1}) {
        SCOPED_TRACE(size);
        // This vector hides the bytes() helper inside the loop.
        std::vector<std::uint8_t> bytes(size);
        // Gives neighbouring bytes different values, so shifted content would not compare equal.
        // The product wraps at 256: index 37 gives 259, stored as 3.
        for (std::size_t index = 0; index < size; ++index)
            bytes[index] = static_cast<std::uint8_t>(index * 7);
        const BlobData data = store.read(store.store(bytes));
        EXPECT_EQ(data.isMapped(), size > BlobStore::largestCopiedRead);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), data.bytes().begin(), data.bytes().end()));
    }
    const Digest absent = Digest::sha256(std::string_view("never stored"));
    EXPECT_EQ(storageFailure([&] { store.read(absent); }), std::pair(StorageError::Case::blobMissing, absent));
}

TEST(BlobStore, DeleteSkipsMissingFilesAndStopsAtTheFirstThatCannotGo)
{
    TemporaryDirectory folder;
    const BlobStore store(folder / "Blobs");
    const Digest first = store.store(bytes("first"));
    const Digest missing = Digest::sha256(std::string_view("missing"));
    const Digest stuck = Digest::sha256(std::string_view("stuck"));
    fs::create_directories(store.fileURL(stuck)); // a folder cannot be unlinked
    const Digest last = store.store(bytes("last"));

    // The order matters: the missing digest comes before the stuck one to show that it is passed
    // over, and the last one comes after it to show that the loop has ended.
    const std::vector<Digest> digests{first, missing, stuck, last};
    // The error carries the digest that could not be removed. Had the missing file counted as a
    // failure, its digest would be reported here instead.
    EXPECT_EQ(storageFailure([&] { store.delete_(digests); }), std::pair(StorageError::Case::blobWriteFailed, stuck));
    EXPECT_FALSE(fs::exists(store.fileURL(first)));
    EXPECT_TRUE(fs::exists(store.fileURL(last))) << "digests after the failure are not tried";
    EXPECT_TRUE(fs::exists(store.fileURL(first).parent_path())) << "folders stay";
}

// A file written ahead of the write that will name it stays while any hold of its digest lives,
// whichever copy of the store is asked to remove it; once the last hold goes it is removable.
TEST(BlobStore, AFileWrittenAheadStaysWhileItIsHeld)
{
    TemporaryDirectory folder;
    const BlobStore store(folder / "Blobs");
    // A copy made before any hold exists; the holds taken below through either object must count
    // for both, so copies share their record of holds.
    const BlobStore copy = store;
    const Digest digest = Digest::sha256(std::string_view("ahead"));
    // Kept in an optional so that reset() can end the hold at a chosen moment; a Hold releases its
    // digest when it is destroyed.
    std::optional<BlobStore::Hold> first = store.writeAhead(bytes("ahead"), digest);
    EXPECT_TRUE(first->madeFile());
    std::optional<BlobStore::Hold> second = copy.writeAhead(bytes("ahead"), digest);
    EXPECT_FALSE(second->madeFile()) << "the second write found the file";

    // Asking to remove a held file is no error: the call returns normally and leaves the file
    // where it is.
    copy.delete_(std::vector{digest});
    EXPECT_TRUE(fs::exists(store.fileURL(digest)));
    first.reset();
    store.delete_(std::vector{digest});
    EXPECT_TRUE(fs::exists(store.fileURL(digest))) << "one hold is left";
    BlobStore::Hold moved = std::move(*second);
    // The optional still contains the Hold that was moved from. Destroying it must release
    // nothing, or the file would lose its last protection while "moved" is alive.
    second.reset();
    store.delete_(std::vector{digest});
    EXPECT_TRUE(fs::exists(store.fileURL(digest))) << "a moved hold still holds";
    {
        // Takes over the last hold and ends it at the closing brace. That alone removes no file;
        // the delete_ that follows does.
        const BlobStore::Hold released = std::move(moved);
    }
    store.delete_(std::vector{digest});
    EXPECT_FALSE(fs::exists(store.fileURL(digest)));
}

TEST(BlobStore, ListingFindsBlobFilesOnlyAndEitherCase)
{
    TemporaryDirectory folder;
    const BlobStore store(folder / "Blobs");
    EXPECT_TRUE(store.allDigests().empty()) << "no blobs folder yet";

    const Digest stored = store.store(bytes("kept"));
    std::string upper = Digest::sha256(std::string_view("upper")).hexString();
    // Only the letters change, digits stay as they are. The folder names below are cut from this
    // upper-case name, so they match its beginning.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    const fs::path upperFolder = folder / "Blobs" / upper.substr(0, 2) / upper.substr(2, 2);
    fs::create_directories(upperFolder);
    testing::writeFileBytes(upperFolder / upper, "upper");
    // Near misses: a name that does not start with its folders, a short name, a non-hex folder.
    const std::string other = Digest::sha256(std::string_view("other")).hexString();
    testing::writeFileBytes(store.fileURL(stored).parent_path() / other, "misplaced");
    // A digest has 64 hex digits; this name has 63.
    testing::writeFileBytes(store.fileURL(stored).parent_path() / other.substr(0, 63), "short");
    fs::create_directories(folder / "Blobs" / "zz" / "00");
    // The name has the full 64 characters and does start with its folders "zz" and "00", so only
    // the letters that are not hex can rule it out.
    testing::writeFileBytes(folder / "Blobs" / "zz" / "00" / ("zz00" + other.substr(4)), "not hex");
    testing::writeFileBytes(folder / "Blobs" / ".tmp" / "ABANDONED", "partial");

    std::vector<Digest> listed = store.allDigests();
    ASSERT_EQ(listed.size(), 2u);
    const Digest upperDigest = Digest::sha256(std::string_view("upper"));
    // allDigests promises no order, so either one is accepted. The upper-case name decodes to the
    // same digest as the lower-case one.
    EXPECT_TRUE((listed[0] == stored && listed[1] == upperDigest) || (listed[0] == upperDigest && listed[1] == stored));
}

TEST(BlobStore, StaleTemporariesGoOnceTheyReachTheirMaximumAge)
{
    TemporaryDirectory folder;
    const BlobStore store(folder / "Blobs");
    const Timestamp now(1'700'000'000'000);
    const Duration hour = Duration::hours(1);
    EXPECT_EQ(store.removeStaleTemporaries(now, hour), 0) << "no temporary folder";

    const fs::path temporaries = folder / "Blobs" / ".tmp";
    fs::create_directories(temporaries);
    auto temporaryAged = [&](const char* name, Duration age) {
        testing::writeFileBytes(temporaries / name, "partial");
        // The age is set through the modification time, split into seconds and nanoseconds. For
        // "younger" that is 1'699'996'400'001 ms, giving 1'699'996'400 s and 1'000'000 ns; whole
        // seconds would lose the millisecond that sets it apart from "exactly-an-hour".
        const std::int64_t modified = now.milliseconds - age.wholeMilliseconds();
        const timespec times[2] = {{modified / 1000, (modified % 1000) * 1'000'000}, {modified / 1000, (modified % 1000) * 1'000'000}};
        ::utimensat(AT_FDCWD, (temporaries / name).c_str(), times, 0);
    };
    temporaryAged("exactly-an-hour", hour);
    temporaryAged("older", hour + Duration::minutes(5));
    temporaryAged("younger", hour - Duration::milliseconds(1));

    // The limit is inclusive: the file aged exactly one hour goes with the older one, and the one
    // a millisecond short of it stays.
    EXPECT_EQ(store.removeStaleTemporaries(now, hour), 2);
    EXPECT_TRUE(fs::exists(temporaries / "younger"));
    EXPECT_FALSE(fs::exists(temporaries / "exactly-an-hour"));
}

// A clip whose one representation lives in a blob, as the clip repository stores it.
void storeClipWithBlob(testing::LibraryFixture& library, const Digest& digest)
{
    // The representation goes in last because it names both the clip and the blob. The byte sizes
    // of 5 match the content "image" stored by the test.
    library.write([&digest](Connection& connection) {
        connection.execute("INSERT INTO clip (id, uuid, kind, content_hash, created_at, last_used_at, modified_at, "
                           "recency_seq) VALUES (1, randomblob(16), 'image', zeroblob(32), 0, 0, 0, 1)");
        connection.execute("INSERT INTO blob (hash, byte_size, created_at) VALUES (?, 5, 0)", digest.bytes());
        connection.execute("INSERT INTO representation (clip_id, item_index, type, ordinal, byte_size, blob_hash) "
                           "VALUES (1, 0, 'public.png', 0, 5, ?)",
                           digest.bytes());
    });
}

// Releases the clip's blob the way repositories do: rows first, the file once committed.
void releaseBlob(Connection& connection, const BlobStore& blobs, const Digest& digest)
{
    // The representation goes before the blob row it refers to, the reverse of the order in which
    // they were inserted.
    connection.execute("DELETE FROM representation WHERE clip_id = 1");
    connection.execute("DELETE FROM blob WHERE hash = ?", digest.bytes());
    // Called inside the transaction, this only arranges the removal; the file is touched once the
    // commit has succeeded, so a rollback leaves rows and file together.
    blobs.deleteAfterCommit(connection, {digest});
}

TEST(BlobStore, ReleasedFileOutlivesATransactionThatFailsAfterTheRelease)
{
    testing::LibraryFixture library;
    const Digest digest = library.blobs.store(bytes("image"));
    storeClipWithBlob(library, digest);

    // A type of its own, so that EXPECT_THROW cannot be satisfied by a database error thrown
    // during the release.
    struct InjectedFailure { };
    EXPECT_THROW(library.write([&](Connection& connection) {
        releaseBlob(connection, library.blobs, digest);
        throw InjectedFailure{};
    }),
                 InjectedFailure);
    // Every row that names a blob still finds its file.
    library.read([&library](Connection& connection) {
        Statement rows = connection.query("SELECT blob_hash FROM representation WHERE blob_hash IS NOT NULL");
        // Counts the rows, because the loop would also pass without checking anything if the
        // rollback had failed to bring the representation back.
        int count = 0;
        while (rows.step()) {
            ++count;
            EXPECT_NO_THROW(library.blobs.read(Digest::decoded(rows.blob(0))));
        }
        EXPECT_EQ(count, 1);
    });

    // The same release again, this time committed. It finds its rows because the first attempt was
    // rolled back whole.
    library.write([&](Connection& connection) { releaseBlob(connection, library.blobs, digest); });
    EXPECT_FALSE(fs::exists(library.blobs.fileURL(digest))) << "the file goes once the release has committed";
}

} // namespace
} // namespace tavlo
