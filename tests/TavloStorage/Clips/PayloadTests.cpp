// Representations: inline or blob by stored size, read back in order and opened, merged into an
// existing clip, and blobs released only when nothing names them any more.
#include "ClipTesting.h"

#include "Platform/Text/FileURL.h"
#include "TavloStorage/CapturedEntries.h"
#include "TestSupport/FolderWatch.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace tavlo::testing {
namespace {

// Follows payload bytes from a captured copy into representation, blob and file_ref rows and back
// out through snapshot, representationData and detail. Rows are inspected with SQL and blob files
// on disk, where a file's path comes from the SHA-256 of its bytes, so both sides of the storage
// must agree. Sensitive copies taken through the fixture's repository are sealed before they are
// stored, while unsealedRepository gives a second repository on the same library that cannot open
// them. The merge and storedPayload tests call ClipPayloads directly inside a library write, with
// the clip's integer row id in place of its ClipID.
class PayloadTest : public ClipRepositoryTest {
protected:
    // Where each representation of the clip is stored: true for inline.
    std::vector<std::pair<std::string, bool>> storage(const ClipID& clip)
    {
        return library.read([&](Connection& connection) {
            Statement rows =
                connection.query("SELECT r.type, r.inline_data IS NOT NULL FROM representation r JOIN clip c ON c.id = r.clip_id"
                                 " WHERE c.uuid = ? ORDER BY r.item_index, r.ordinal",
                                 clip.uuid().bytes());
            std::vector<std::pair<std::string, bool>> result;
            while (rows.step())
                result.emplace_back(rows.text(0), rows.int64(1) != 0);
            return result;
        });
    }
    // The clip must already be stored: the optional is dereferenced without a check.
    std::int64_t rowID(const ClipID& clip) { return *clipInteger(clip, "id"); }
    // The path follows from the bytes alone, so the check still works once the rows that named the
    // blob are gone.
    bool blobFileExists(const std::vector<std::uint8_t>& data)
    {
        return std::filesystem::exists(library.blobs.fileURL(Digest::sha256(data)));
    }
};

TEST_F(PayloadTest, SmallRepresentationsStayInlineAndLargeOnesBecomeSharedBlobs)
{
    // 32,768 bytes is the largest stored size that stays inline; the other buffer is one byte
    // longer and goes to a blob.
    const std::vector<std::uint8_t> atLimit(32'768, 'a');
    const std::vector<std::uint8_t> aboveLimit(32'769, 'b');
    const std::vector<PasteboardItemSnapshot> items{
        PasteboardItemSnapshot{{{"public.tiff", aboveLimit}, {"public.png", atLimit}}},
        PasteboardItemSnapshot{{{std::string(plainTextType), bytes("caption")}}},
    };
    const ClipID first = ingest(itemsCopy(items, ContentKind::image)).summary.id;
    EXPECT_EQ(
        storage(first),
        (std::vector<std::pair<std::string, bool>>{{"public.tiff", false}, {"public.png", true}, {std::string(plainTextType), true}}));
    EXPECT_TRUE(blobFileExists(aboveLimit));
    EXPECT_EQ(syncWait(repository->snapshot(first)).items, items) << "every representation, in order";

    std::vector<PasteboardItemSnapshot> otherItems = items;
    // A different caption makes this a clip of its own, while its unchanged TIFF bytes lead to the
    // blob that the first clip already uses.
    otherItems[1].representations[0].data = bytes("another caption");
    const ClipID second = ingest(itemsCopy(otherItems, ContentKind::image)).summary.id;
    EXPECT_EQ(count("SELECT count(*) FROM blob"), 1) << "equal stored bytes share one blob";

    syncWait(repository->delete_({first}));
    EXPECT_EQ(count("SELECT count(*) FROM blob"), 1);
    EXPECT_TRUE(blobFileExists(aboveLimit)) << "the other clip still names the blob";
    syncWait(repository->delete_({second}));
    EXPECT_EQ(count("SELECT count(*) FROM blob"), 0);
    EXPECT_FALSE(blobFileExists(aboveLimit));
}

// A copy of many items is written a piece of items at a time, its blob files ahead of the write:
// large representations at the same place in
// consecutive pieces each land in the blob their own bytes name, and the clip's size counts every
// piece.
TEST_F(PayloadTest, LargeRepresentationsFarDownAManyItemCopyKeepTheirOwnBlobs)
{
    ClipRepository plain = unsealedRepository();
    constexpr std::size_t piece = ClipPayloads::entryPieceItemCount;
    std::vector<PasteboardItemSnapshot> items;
    std::int64_t byteSize = 0;
    // Whatever the piece size above 100, the loop reaches offset 100 in three pieces: items 100,
    // piece + 100 and 2 * piece + 100. The last piece is a partial one of 200 items.
    for (std::size_t item = 0; item < 2 * piece + 200; ++item) {
        std::vector<std::uint8_t> data = bytes("frame " + std::to_string(item));
        // The three large items get fill bytes 1, 2 and 3 and lengths 40,100, 40,100 + piece and
        // 40,100 + 2 * piece. As no two are equal, a blob assigned to the wrong piece changes the
        // snapshot, and sharing one would lower the blob count.
        if (item % piece == 100)
            data.assign(40'000 + item, static_cast<std::uint8_t>(item / piece + 1));
        byteSize += static_cast<std::int64_t>(data.size());
        // byteSize was raised before this and leaves out the repeated type, since a dropped
        // representation must not count towards the clip's size.
        items.push_back(PasteboardItemSnapshot{{{"public.png", data}, {"public.png", bytes("a repeated type is dropped")}}});
    }
    const ClipID clip = syncWait(plain.ingest(itemsCopy(items, ContentKind::image))).summary.id;

    std::vector<PasteboardItemSnapshot> stored = items;
    // Removes the repeated public.png from the expectation, leaving the first occurrence, which is
    // the one stored.
    for (PasteboardItemSnapshot& item : stored)
        item.representations.pop_back();
    // Compared inside EXPECT_TRUE, so a failure does not print the bytes of all the items.
    EXPECT_TRUE(syncWait(repository->snapshot(clip)).items == stored) << "every item as copied, in order";
    EXPECT_EQ(count("SELECT count(*) FROM blob"), 3);
    EXPECT_EQ(clipInteger(clip, "byte_size"), byteSize);
}

// With a sealer and no sealed clip yet, as every library starts, a large copy's blob file is
// written and flushed ahead of its write: the copy gets that far while the writer serves another
// write, which never waits for the flush.
TEST_F(PayloadTest, ALargeCopyOfALibraryWithoutSecretsWritesItsBlobWhileTheWriterIsBusy)
{
    const std::string text(40'000, 'w');
    const std::filesystem::path file = library.blobs.fileURL(Digest::sha256(text));
    // Declared outside the write, because the thread has to outlive the closure: its ingest cannot
    // finish until the writer is free.
    std::thread copying;
    // The closure occupies the writer until the blob file shows up or 20 seconds pass. A copy that
    // queued for the writer before writing its file would run into the timeout and give false.
    const bool writtenMeanwhile = library.write([&](Connection&) {
        copying = std::thread([&] { ingest(textCopy(text)); });
        return waitInFolder(
            file.parent_path(), [&] { return std::filesystem::exists(file); }, std::chrono::seconds(20));
    });
    // Joining inside the closure would deadlock, with the closure waiting for the copy and the
    // copy waiting for the writer.
    copying.join();
    EXPECT_TRUE(writtenMeanwhile) << "the blob waited for the writer";
    EXPECT_EQ(count("SELECT count(*) FROM representation WHERE blob_hash IS NOT NULL"), 1) << "and the copy's write names it";
}

TEST_F(PayloadTest, SealedBytesDecideInlineOrBlobAndThePlainSizeIsKept)
{
    // The plain text is 8 bytes under the inline limit of 32,768. Sealed, it takes 32,760 + 28 =
    // 32,788 bytes, 20 over it.
    const std::string text(32'760, 's');
    const ClipID clip = ingest(textCopy(text, ContentKind::text, Sensitivity::sensitive)).summary.id;
    EXPECT_EQ(storage(clip), (std::vector<std::pair<std::string, bool>>{{std::string(plainTextType), false}}))
        << "28 bytes of sealing push it over the inline limit";
    // The representation row records the plain size and the blob row the sealed one, so the two
    // differ by the 28 bytes.
    EXPECT_EQ(count("SELECT byte_size FROM representation"), 32'760);
    EXPECT_EQ(count("SELECT byte_size FROM blob"), 32'788);
    // The size in the reference is 0 here and the full text still comes back, so the read does not
    // depend on it.
    EXPECT_EQ(syncWait(repository->representationData({clip, 0, std::string(plainTextType), 0})), bytes(text));
}

TEST_F(PayloadTest, UnreadableRepresentationsFailWithTheirCause)
{
    const std::vector<std::uint8_t> large(40'000, 'x');
    const ClipID clip = ingest(itemsCopy({PasteboardItemSnapshot{{{"public.data", large}}}}, ContentKind::other)).summary.id;
    const RepresentationRef reference{clip, 0, "public.data", 40'000};

    // The rows stay as they are and just the file goes, which has to be reported as a missing blob
    // and not as a missing representation.
    std::filesystem::remove(library.blobs.fileURL(Digest::sha256(large)));
    EXPECT_EQ(storageErrorOf([&] { syncWait(repository->representationData(reference)); }), StorageError::Case::blobMissing);
    EXPECT_EQ(storageErrorOf([&] { syncWait(repository->snapshot(clip)); }), StorageError::Case::blobMissing);

    // A SHA-256 digest has 32 bytes, so a 31-byte value cannot name a blob. This is reported as a
    // corrupt record before the absence of the file matters.
    library.write([](Connection& connection) { connection.execute("UPDATE representation SET blob_hash = zeroblob(31)"); });
    EXPECT_EQ(storageErrorOf([&] { syncWait(repository->representationData(reference)); }), StorageError::Case::corruptRecord);
    // The item has no representation of this type, so the lookup fails by itself and the damaged
    // row beside it does not change the error.
    EXPECT_EQ(storageErrorOf([&] {
                  syncWait(repository->representationData({clip, 0, "public.png", 0}));
              }),
              StorageError::Case::representationNotFound);
}

TEST_F(PayloadTest, SealedContentCannotBeOpenedWithoutTheSealer)
{
    const ClipID clip = ingest(textCopy("secret", ContentKind::text, Sensitivity::sensitive)).summary.id;
    // Works on the same library, so the clip is found and its rows can be read; what fails is
    // opening the bytes.
    ClipRepository unsealed = unsealedRepository();
    EXPECT_EQ(storageErrorOf([&] { syncWait(unsealed.snapshot(clip)); }), StorageError::Case::sealedContentUnavailable);
    EXPECT_EQ(storageErrorOf([&] {
                  syncWait(unsealed.representationData({clip, 0, std::string(plainTextType), 0}));
              }),
              StorageError::Case::sealedContentUnavailable);

    // Replaces the key under the sealer's name while the repository stays in use. The next read
    // must already fail, so the key from the time of sealing cannot still be serving it.
    library.keys->setKey(std::string(ClipSealer::keyName), std::vector<std::uint8_t>(32, 7));
    EXPECT_EQ(storageErrorOf([&] { syncWait(repository->snapshot(clip)); }), StorageError::Case::sealedContentUnavailable)
        << "a changed key opens nothing";
}

TEST_F(PayloadTest, MergeAddsMissingTypesAndPutsTheCaptureOrderFirst)
{
    const ClipID clip = ingest(itemsCopy({PasteboardItemSnapshot{{{"A", bytes("a")}, {"B", bytes("b")}}}}, ContentKind::text)).summary.id;
    const std::int64_t clipRowID = rowID(clip);
    // Merges one item into the clip inside a write and returns how many representations were
    // added. The final false lets the content be stored unsealed; the call further down passes
    // true there.
    const auto merge = [&](std::vector<PasteboardRepresentation> representations) {
        const std::vector<PasteboardItemSnapshot> items{PasteboardItemSnapshot{std::move(representations)}};
        return library.write([&](Connection& connection) {
            return ClipPayloads::merge(connection, clipRowID, ClipPayloads::entries(items), library.blobs, library.time.now(), std::nullopt,
                                       false);
        });
    };
    // Lists the types by item and ordinal, which makes a reordering by merge visible.
    const auto order = [&] {
        std::vector<std::string> types;
        for (const auto& [type, isInline] : storage(clip))
            types.push_back(type);
        return types;
    };

    // The capture has B before A, but both types are already stored, so it adds nothing and the
    // old order stands.
    EXPECT_EQ(merge({{"B", bytes("b")}, {"A", bytes("a")}}), 0);
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "B"})) << "nothing new: no ordinal changes";
    // B is known, C is new and the second B is dropped by entries, so one is added. The capture's
    // B and C then take the first ordinals, and A, which it lacks, moves behind them.
    EXPECT_EQ(merge({{"B", bytes("b")}, {"C", bytes("c")}, {"B", bytes("again")}}), 1);
    EXPECT_EQ(order(), (std::vector<std::string>{"B", "C", "A"}));

    // Content that must be sealed, offered without a sealer, makes merge throw. The exception
    // leaves through the library write, and D must not remain in the clip.
    EXPECT_THROW(library.write([&](Connection& connection) {
        const std::vector<PasteboardItemSnapshot> items{PasteboardItemSnapshot{{{"D", bytes("d")}}}};
        ClipPayloads::merge(connection, clipRowID, ClipPayloads::entries(items), library.blobs, library.time.now(), std::nullopt, true);
    }),
                 ClipPayloads::SealingRequired);
    EXPECT_EQ(order(), (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(PayloadTest, StoredItemsAreCountedByPositionNotByIndex)
{
    const std::int64_t clipRowID = rowID(ingest(textCopy("first")).summary.id);
    const ClipPayloads::StoredPayload payload = library.write([&](Connection& connection) {
        // The ingested clip has item 0; adding item 2 leaves a gap at index 1.
        connection.execute("INSERT INTO representation (clip_id, item_index, type, ordinal, byte_size, inline_data)"
                           " VALUES (?, 2, 'public.png', 0, 1, x'00')",
                           clipRowID);
        return ClipPayloads::storedPayload(connection, clipRowID, library.blobs);
    });
    // Two items are stored, so the result has two entries and the one from item 2 sits at position
    // 1. An empty entry for the gap would make it three.
    ASSERT_EQ(payload.items.size(), 2u);
    EXPECT_EQ(payload.items[1][0].type, "public.png");
}

TEST(ClipPayloads, PlainTextTakesTheFirstTextOfEachItem)
{
    // The first item has two text types, of which the earlier one counts; the second has none and
    // leaves no blank line; the third starts with a byte that is not valid UTF-8.
    const std::vector<PasteboardItemSnapshot> items{
        PasteboardItemSnapshot{{{"public.plain-text", bytes("first")}, {"public.utf8-plain-text", bytes("second")}}},
        PasteboardItemSnapshot{{{"public.png", bytes("png")}}},
        PasteboardItemSnapshot{{{"NSStringPboardType", bytes("\xff third")}}},
    };
    // The invalid byte 0xFF becomes U+FFFD, written EF BF BD in UTF-8, and the texts are joined by
    // a newline.
    EXPECT_EQ(ClipPayloads::plainText(items), "first\n\xEF\xBF\xBD third");
    // Without any text the result is null, not an empty string.
    EXPECT_EQ(ClipPayloads::plainText(std::vector<PasteboardItemSnapshot>{items[1]}), std::nullopt);

    const std::vector<ClipPayloads::Entry> entries =
        ClipPayloads::entries(std::vector<PasteboardItemSnapshot>{{{{"A", bytes("1")}, {"A", bytes("2")}, {"B", bytes("3")}}}});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].data, bytes("1")) << "the first occurrence of a type wins";
    // Ordinals count the representations that are kept: B is third in the item but second after
    // the repeated A is dropped, which gives it 1.
    EXPECT_EQ(entries[1].ordinal, 1);
}

TEST_F(PayloadTest, FileReferencesLandOnTheItemThatNamesTheFile)
{
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder / "report.txt";
    // The temporary stream closes at the end of the statement, so the 5 bytes are in the file
    // before the ingest looks at its size.
    std::ofstream(file) << "12345";
    const URL url = FileURL::fromPath(file, false);
    const URL missing = FileURL::fromPath(folder / "missing.txt", false);
    // The URL stands in the second item with a space before it and a newline after it, so it has
    // to be trimmed before it can match.
    CapturedClip copy = itemsCopy({PasteboardItemSnapshot{{{"public.png", bytes("icon")}}},
                                   PasteboardItemSnapshot{{{"public.file-url", bytes(" " + url.text() + "\n")}}}},
                                  ContentKind::file);
    // The first URL matches item 1 although it is listed at position 0. The missing file matches
    // no item and falls back to its positions: 1 is taken already, 2 is free, which leaves two
    // rows.
    copy.fileURLs = {url, missing, missing};
    const ClipID clip = ingest(copy).summary.id;

    const std::optional<ClipDetail> detail = syncWait(repository->detail(clip));
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->fileReferences.size(), 2u) << "the second URL falls on the item the first took";
    // Matched by its ending, since the temporary folder makes up the rest of the URL.
    EXPECT_EQ(count("SELECT item_index FROM file_ref WHERE url LIKE '%report.txt'"), 1);
    EXPECT_EQ(detail->fileReferences[0].byteSize, 5);
    EXPECT_EQ(detail->fileReferences[0].contentType, "public.data");
    EXPECT_TRUE(detail->fileReferences[0].bookmark);
    EXPECT_TRUE(detail->fileReferences[0].isReachable);
    // A file that does not exist still gets its row, without a bookmark and marked as unreachable.
    EXPECT_FALSE(detail->fileReferences[1].isReachable);
    EXPECT_FALSE(detail->fileReferences[1].bookmark);
}

// Each file's row names the last item that holds the same file (spelled alike once standardized),
// else the item at its position; a file held by two items is one row.
TEST_F(PayloadTest, FileReferencesNameTheLastItemHoldingTheFile)
{
    struct Case {
        const char* name;
        std::vector<std::string> itemURLs;
        std::vector<std::string> fileURLs;
        std::vector<std::pair<std::int64_t, std::string>> rows;
    };
    // In the third case a is held by items 0 and 2 and the last holder wins, so item 0 has no row.
    // In the fourth b is listed first but belongs to item 1, so the match with an item goes before
    // the position in the list.
    const std::vector<Case> cases{
        {"each file its own item",
         {"file:///f/a", "file:///f/b", "file:///f/c"},
         {"file:///f/a", "file:///f/b", "file:///f/c"},
         {{0, "file:///f/a"}, {1, "file:///f/b"}, {2, "file:///f/c"}}},
        {"an item spelling its file otherwise",
         {"file:///f/./a", "file:///f/b"},
         {"file:///f/a", "file:///f/b"},
         {{0, "file:///f/a"}, {1, "file:///f/b"}}},
        {"a file listed twice",
         {"file:///f/a", "file:///f/b", "file:///f/a"},
         {"file:///f/a", "file:///f/b", "file:///f/a"},
         {{1, "file:///f/b"}, {2, "file:///f/a"}}},
        {"files in another order than their items",
         {"file:///f/a", "file:///f/b"},
         {"file:///f/b", "file:///f/a"},
         {{0, "file:///f/a"}, {1, "file:///f/b"}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<PasteboardItemSnapshot> items;
        for (const std::string& url : testCase.itemURLs)
            items.push_back(PasteboardItemSnapshot{{{"public.file-url", bytes(url)}}});
        CapturedClip copy = itemsCopy(std::move(items), ContentKind::file);
        // The file list is filled separately from the items, which is what lets a case give them
        // different orders or spellings.
        for (const std::string& url : testCase.fileURLs)
            copy.fileURLs.append(*URL::parse(url));
        const ClipID clip = ingest(std::move(copy)).summary.id;

        // The library is shared by the cases, so the query is limited to this clip; sorting by
        // item keeps the comparison free of insertion order.
        const auto rows = library.read([&](Connection& connection) {
            Statement query = connection.query("SELECT f.item_index, f.url FROM file_ref f JOIN clip c ON c.id = f.clip_id"
                                               " WHERE c.uuid = ? ORDER BY f.item_index",
                                               clip.uuid().bytes());
            std::vector<std::pair<std::int64_t, std::string>> found;
            while (query.step())
                found.emplace_back(query.int64(0), query.text(1));
            return found;
        });
        EXPECT_EQ(rows, testCase.rows);
    }
}

} // namespace
} // namespace tavlo::testing
