// Deleting to tombstones, erasing recent history, and what media work stores for a clip.
#include "ClipTesting.h"

#include <filesystem>
#include <map>

namespace tavlo::testing {
namespace {

// Checks what goes and what stays when clips are deleted, when recent history is erased and when
// recognized text or a thumbnail arrives for a clip. A deletion blanks the clip's row but keeps it
// as a tombstone, removes the rows that hang on it and, after the commit, its blob files. Tests
// look at columns, published changes and files on disk. Reading the published changes also drains
// them, so a test does it once before the step it checks to discard what the setup published.
class DeletionTest : public ClipRepositoryTest {
protected:
    ClipID textClip(const std::string& text) { return ingest(textCopy(text)).summary.id; }
    // This counter goes up by one with a call that deletes something and stays put with one that
    // does not. Tests compare it with a value read earlier, not with a fixed number.
    std::int64_t epoch() { return count("SELECT coalesce(CAST(value AS INTEGER), 0) FROM meta WHERE key = 'clip_counts_epoch'"); }
    // Joins the clips of all deletions in the order published, so it does not matter whether they
    // were announced in one change or in several. Other kinds of change are skipped.
    std::vector<ClipID> deletedIn(const std::vector<ClipChange>& changes)
    {
        std::vector<ClipID> ids;
        for (const ClipChange& change : changes) {
            if (const auto* deleted = std::get_if<ClipChange::Deleted>(&change.change))
                ids.insert(ids.end(), deleted->clips.begin(), deleted->clips.end());
        }
        return ids;
    }
};

TEST_F(DeletionTest, DeletingLeavesABlankTombstone)
{
    const ClipID clip = textClip("pinned and locked");
    const ClipID already = textClip("already gone");
    // Neither a pin nor a lock holds back an explicit delete, although both spare a clip from
    // eraseHistory.
    apply(ClipMutation::SetPinned{true}, clip);
    apply(ClipMutation::SetLocked{true}, clip);
    apply(ClipMutation::Rename{"Title"}, clip);
    syncWait(repository->delete_({already}));
    const std::int64_t epochBefore = epoch();
    const std::int64_t recencySeq = *clipInteger(clip, "recency_seq");
    publishedChanges();

    // Only the first identifier names a live clip. The tombstone and the unknown one are passed
    // over without an error and are not announced.
    syncWait(repository->delete_({clip, already, ClipID(UUID::random())}));
    EXPECT_EQ(deletedIn(publishedChanges()), std::vector<ClipID>{clip});
    EXPECT_EQ(epoch(), epochBefore + 1);
    EXPECT_EQ(clipInteger(clip, "deleted_at"), library.time.now().milliseconds);
    // The text goes into the SELECT as it stands, so an expression works as well as a column name.
    // A length of 0 means the hash is empty, not NULL.
    for (const char* column : {"is_pinned", "is_locked", "item_count", "copy_count", "byte_size", "length(content_hash)"})
        EXPECT_EQ(clipInteger(clip, column), 0) << column;
    for (const char* column : {"pin_order", "expires_at", "text_hash", "source_app_id"})
        EXPECT_EQ(clipInteger(clip, column), std::nullopt) << column;
    EXPECT_EQ(clipText(clip, "title"), std::nullopt);
    // Kind, place in the recency order and creation time survive in the tombstone.
    EXPECT_EQ(clipText(clip, "kind"), "text");
    EXPECT_EQ(clipInteger(clip, "recency_seq"), recencySeq);
    EXPECT_EQ(clipInteger(clip, "created_at"), LibraryFixture::startTime.milliseconds);
    // Both clips of this test are deleted by now, so the tables must be empty as a whole.
    for (const char* table : {"representation", "clip_event", "clip_search"})
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table), 0) << table;

    syncWait(repository->delete_({}));
    syncWait(repository->delete_({clip}));
    EXPECT_TRUE(publishedChanges().empty()) << "nothing left to delete publishes nothing";
    EXPECT_EQ(epoch(), epochBefore + 1);
}

TEST_F(DeletionTest, ManyClipsAreDeletedInRuns)
{
    std::vector<ClipID> clips;
    library.write([&](Connection& connection) {
        // More clips than one run takes, each with a content row, so a run left out would show in
        // both tables.
        for (int index = 0; index < 1'201; ++index) {
            const UUID uuid = UUID::random();
            clips.emplace_back(uuid);
            connection.execute("INSERT INTO clip (uuid, kind, content_hash, created_at, last_used_at, modified_at, recency_seq)"
                               " VALUES (?, 'text', x'00', 0, 0, 0, ?)",
                               uuid.bytes(), index + 1);
            // last_insert_rowid() is the clip inserted just above, so no other insert may come
            // between the two statements.
            connection.execute("INSERT INTO representation (clip_id, item_index, type, ordinal, byte_size, inline_data)"
                               " VALUES (last_insert_rowid(), 0, 'public.utf8-plain-text', 0, 1, x'41')");
        }
    });
    syncWait(repository->delete_(clips));
    EXPECT_EQ(count("SELECT count(*) FROM clip WHERE deleted_at IS NULL"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM representation"), 0);
    // The clips are announced in the order they were passed in, across all runs.
    EXPECT_EQ(deletedIn(publishedChanges()), clips);
}

TEST_F(DeletionTest, AnEditedClipReleasesTheBlobOfItsOriginal)
{
    // At 40'000 bytes the text is kept in a blob file, which is found by the SHA-256 of its
    // content.
    const std::string large(40'000, 'o');
    const ClipID clip = textClip(large);
    apply(ClipMutation::ReplaceText{"short"}, clip);
    const std::filesystem::path blob = library.blobs.fileURL(Digest::sha256(large));
    ASSERT_TRUE(std::filesystem::exists(blob)) << "the original still names it";
    // After the edit only the kept original refers to the blob. A deletion that released just the
    // current content would leave the blob's row and file behind.
    syncWait(repository->delete_({clip}));
    EXPECT_EQ(count("SELECT count(*) FROM blob"), 0);
    EXPECT_FALSE(std::filesystem::exists(blob));
}

TEST_F(DeletionTest, ARolledBackDeletionKeepsTheBlobFiles)
{
    const std::string large(40'000, 'k');
    const ClipID clip = textClip(large);
    const std::filesystem::path blob = library.blobs.fileURL(Digest::sha256(large));
    struct Failure { };
    // deleteClips works on the caller's connection, so the exception thrown after it undoes its
    // changes to the database. Had it removed the file at once, the restored rows would name a
    // blob that no longer exists.
    EXPECT_THROW(library.write([&](Connection& connection) {
        ClipRepository::deleteClips(connection, {*ClipRows::live(connection, clip)}, library.time.now(), &library.blobs);
        throw Failure{};
    }),
                 Failure);
    EXPECT_TRUE(std::filesystem::exists(blob)) << "files go only once the deletion has committed";
    // The reference states a size of 0 and the read still returns all 40'000 bytes, so that number
    // does not cut the content.
    EXPECT_EQ(syncWait(repository->representationData({clip, 0, std::string(plainTextType), 0})), bytes(large));
}

TEST_F(DeletionTest, EraseHistorySparesOldAndProtectedClips)
{
    const ClipID old = textClip("old");
    const ClipID copiedAgain = textClip("copied again");
    library.time.advance(Duration::hours(1));
    const Timestamp cutoff = library.time.now();
    // Created before the cutoff but copied again at it, this clip is erased too: the last use
    // counts, not the creation. The clock does not move again, so this copy and the clips below
    // carry exactly the cutoff time, which shows that the limit is inclusive.
    ingest(textCopy("copied again"));

    std::map<std::string, ClipID> recent;
    // The map sorts by name, but the clips are ingested in the order of this list. The expected
    // order below relies on that, with tagged before plain.
    for (const char* name : {"titled", "locked", "pinned", "on a pinboard", "tagged", "plain"})
        recent.emplace(name, textClip(name));
    apply(ClipMutation::Rename{"Title"}, recent.at("titled"));
    apply(ClipMutation::SetLocked{true}, recent.at("locked"));
    apply(ClipMutation::SetPinned{true}, recent.at("pinned"));
    library.write([&](Connection& connection) {
        connection.execute("INSERT INTO pinboard (uuid, name, sort_order, created_at, modified_at) VALUES (?, 'B', 1, 0, 0)",
                           UUID::random().bytes());
        // Here and for the tag below, last_insert_rowid() is the row inserted just before, so each
        // pair of statements must stay together.
        connection.execute("INSERT INTO pinboard_clip (pinboard_id, clip_id, sort_order, added_at, modified_at)"
                           " SELECT last_insert_rowid(), id, 1, 0, 0 FROM clip WHERE uuid = ?",
                           recent.at("on a pinboard").uuid().bytes());
        connection.execute("INSERT INTO tag (uuid, name, modified_at) VALUES (?, 'T', 0)", UUID::random().bytes());
        connection.execute("INSERT INTO clip_tag (clip_id, tag_id, modified_at) SELECT id, last_insert_rowid(), 0 FROM clip WHERE uuid = ?",
                           recent.at("tagged").uuid().bytes());
    });
    publishedChanges();

    // A title, a lock, a pin and a place on a pinboard each spare a recent clip, but a tag does
    // not. Of the seven clips used since the cutoff, three are therefore erased.
    EXPECT_EQ(syncWait(repository->eraseHistory(cutoff)), 3);
    const std::vector<ClipID> deleted = deletedIn(publishedChanges());
    EXPECT_EQ(deleted, (std::vector<ClipID>{copiedAgain, recent.at("tagged"), recent.at("plain")}));
    EXPECT_EQ(clipInteger(old, "deleted_at"), std::nullopt);
    EXPECT_EQ(syncWait(repository->eraseHistory(cutoff)), 0);
    EXPECT_TRUE(publishedChanges().empty());
}

TEST_F(DeletionTest, RecognizedTextAndThumbnailsAreKeptForPlainClipsOnly)
{
    const ClipID plain = textClip("image");
    syncWait(repository->setRecognizedText("Invoice 2024", plain));
    EXPECT_EQ(clipText(plain, "ocr_text"), "Invoice 2024");
    EXPECT_EQ(clipInteger(plain, "ocr_state"), 2);
    EXPECT_EQ(searchMatches("invoice"), std::vector<ClipID>{plain});
    // Text of nothing but white space counts as no text: the earlier result is cleared, while the
    // state stays as it is after a find.
    syncWait(repository->setRecognizedText(" \n ", plain));
    EXPECT_EQ(clipText(plain, "ocr_text"), std::nullopt);
    EXPECT_EQ(clipInteger(plain, "ocr_state"), 2);

    syncWait(repository->setThumbnailKey("thumb-1", plain));
    EXPECT_EQ(syncWait(repository->summaries({plain})).at(0).thumbnailKey, "thumb-1");
    syncWait(repository->setThumbnailKey(std::nullopt, plain));
    EXPECT_EQ(clipText(plain, "thumbnail_key"), std::nullopt);

    ClipRepository unsealed = unsealedRepository();
    // This repository has no sealer, so the sensitive mark alone must keep the recognized text and
    // the thumbnail key out of the row. The state still moves on to 2, as for a plain clip.
    const ClipID sensitive = syncWait(unsealed.ingest(textCopy("scan", ContentKind::image, Sensitivity::sensitive))).summary.id;
    syncWait(unsealed.setRecognizedText("Passport 123", sensitive));
    syncWait(unsealed.setThumbnailKey("thumb-2", sensitive));
    EXPECT_EQ(clipText(sensitive, "ocr_text"), std::nullopt);
    EXPECT_EQ(clipInteger(sensitive, "ocr_state"), 2);
    EXPECT_EQ(clipText(sensitive, "thumbnail_key"), std::nullopt);

    const ClipID deleted = textClip("deleted");
    syncWait(repository->delete_({deleted}));
    // Discards everything published so far, including the changes of the setters above, so the
    // check below sees the two late calls alone.
    publishedChanges();
    syncWait(repository->setRecognizedText("late", deleted));
    syncWait(repository->setThumbnailKey("late", deleted));
    EXPECT_TRUE(publishedChanges().empty()) << "a deleted clip is no error and gets nothing";
}

} // namespace
} // namespace tavlo::testing
