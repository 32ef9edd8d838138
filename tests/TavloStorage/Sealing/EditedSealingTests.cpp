// Edited clips under sealing: the original copies and the snapshot of the first edit are sealed
// and keyed with the clip, sealed edits get keyed hashes, and a revert brings back the right form.
#include "SealingTesting.h"

#include "TavloStorage/ClipOriginals.h"

namespace tavlo::testing {
namespace {

class EditedSealingTest : public SealingTest {
protected:
    ClipSummary edit(const ClipID& clip, const std::string& text) { return apply(ClipMutation::ReplaceText{text}, clip); }
    ClipSummary revert(const ClipID& clip) { return apply(ClipMutation::RevertEdit{}, clip); }
    std::string plainText(const ClipID& clip)
    {
        const SharedBytes data = syncWait(repository->snapshot(clip)).items.at(0).representations.at(0).data;
        return {data.begin(), data.end()};
    }
    ClipOriginals::Metadata metadata()
    {
        return library.read([](Connection& connection) {
            Statement row = connection.query("SELECT inline_data FROM clip_original WHERE item_index = -1");
            EXPECT_TRUE(row.step()) << "no metadata original";
            return *ClipOriginals::Metadata::decoded(row.blob(0));
        });
    }
    std::vector<std::uint8_t> bytesOf(const Digest& digest) { return {digest.bytes().begin(), digest.bytes().end()}; }
};

TEST_F(EditedSealingTest, OriginalsAreSealedWithTheClipAndRevertKeepsTheSealedForm)
{
    const ClipID clip = ingest(textCopy("draft one")).summary.id;
    edit(clip, "draft two");
    // A snapshot as an older version wrote it, without "hashesKeyed", and with a key this version
    // does not know.
    library.write([](Connection& connection) {
        connection.execute("UPDATE clip_original SET inline_data = CAST(json_set(json_remove(CAST(inline_data AS TEXT),"
                           " '$.hashesKeyed'), '$.laterKey', 7) AS BLOB) WHERE item_index = -1");
    });

    setSensitivity(clip, Sensitivity::sensitive);
    EXPECT_EQ(storedRows(clip, "clip_original"), (std::vector<StoredRow>{{true, true, 9 + 28}}));
    EXPECT_EQ(clipBytes(clip, "content_hash"), keyed(ClipRepository::editedContentHash("draft two")));
    ClipOriginals::Metadata snapshot = metadata();
    EXPECT_EQ(snapshot.hashesKeyed, true);
    EXPECT_EQ(snapshot.previewText, "");
    EXPECT_EQ(snapshot.contentHash, keyed(Digest::sha256("draft one")));
    EXPECT_EQ(snapshot.textHash, keyed(TextHash::digest("draft one")));
    EXPECT_EQ(count("SELECT json_extract(CAST(inline_data AS TEXT), '$.laterKey') FROM clip_original WHERE item_index = -1"), 7);
    EXPECT_EQ(count("SELECT byte_size = length(inline_data) FROM clip_original WHERE item_index = -1"), 1);
    EXPECT_EQ(clipsNeedingSealingWork(), 0);

    const ClipSummary editedSealed = edit(clip, "draft three");
    EXPECT_EQ(editedSealed.previewText, "");
    EXPECT_EQ(storedRows(clip), (std::vector<StoredRow>{{true, true, 11 + 28}}));
    EXPECT_EQ(clipBytes(clip, "content_hash"), keyed(ClipRepository::editedContentHash("draft three")));
    EXPECT_EQ(clipBytes(clip, "text_hash"), keyed(TextHash::digest("draft three")));
    EXPECT_EQ(plainText(clip), "draft three");

    const ClipSummary reverted = revert(clip);
    EXPECT_FALSE(reverted.isEdited);
    EXPECT_EQ(reverted.previewText, "");
    EXPECT_EQ(storedRows(clip), (std::vector<StoredRow>{{true, true, 9 + 28}}));
    EXPECT_EQ(plainText(clip), "draft one");
    EXPECT_EQ(clipInteger(clip, "hash_is_keyed"), 1);
    EXPECT_EQ(clipBytes(clip, "content_hash"), keyed(Digest::sha256("draft one")));
    EXPECT_EQ(clipsNeedingSealingWork(), 0);
    EXPECT_EQ(ingest(textCopy("draft one")).summary.id, clip) << "the restored keyed hash still finds it";

    const ClipSummary opened = setSensitivity(clip, Sensitivity::none);
    EXPECT_EQ(opened.previewText, "draft one");
    EXPECT_EQ(storedRows(clip), (std::vector<StoredRow>{{false, true, 9}}));
    EXPECT_EQ(searchMatches("draft"), std::vector<ClipID>{clip});
}

// A damaged snapshot must not turn every later write of the clip, and every start's sealing job,
// into an SQL error.
TEST_F(EditedSealingTest, DamagedSnapshotOfASealedClipDoesNotBreakItsWrites)
{
    const ClipID clip = ingest(textCopy("draft one")).summary.id;
    edit(clip, "draft two");
    setSensitivity(clip, Sensitivity::sensitive);
    library.write([](Connection& connection) {
        connection.execute("UPDATE clip_original SET inline_data = CAST('{not json' AS BLOB) WHERE item_index = -1");
    });

    EXPECT_EQ(clipsNeedingSealingWork(), 0);
    EXPECT_EQ(apply(ClipMutation::Rename{"kept"}, clip).title, "kept");
    EXPECT_NO_THROW(syncWait(repository->sealOrOpenPendingClips()));
}

TEST_F(EditedSealingTest, OpeningAnEditedClipOpensItsOriginalToo)
{
    const ClipID clip = ingest(textCopy("account 4471", ContentKind::text, Sensitivity::sensitive)).summary.id;
    edit(clip, "account 4472");
    EXPECT_EQ(storedRows(clip, "clip_original"), (std::vector<StoredRow>{{true, true, 12 + 28}}));

    EXPECT_EQ(setSensitivity(clip, Sensitivity::none).previewText, "account 4472");
    EXPECT_EQ(storedRows(clip, "clip_original"), (std::vector<StoredRow>{{false, true, 12}}));
    EXPECT_EQ(metadata().hashesKeyed, true) << "opening leaves the snapshot alone";

    const ClipSummary reverted = revert(clip);
    EXPECT_EQ(reverted.previewText, "account 4471") << "a preview rebuilt from the plain original";
    EXPECT_EQ(storedRows(clip), (std::vector<StoredRow>{{false, true, 12}}));
    EXPECT_EQ(clipsNeedingSealingWork(), 0);
}

TEST_F(EditedSealingTest, SealedEditOfTheEmptyText)
{
    const ClipRepository::SealedEdit edit = syncWait(ClipRepository::sealEditedText("", library.sealer));
    EXPECT_EQ(edit.data.size(), 28u);
    EXPECT_TRUE(syncWait(library.sealer->open(edit.data)).empty());
    const std::string_view tag("tavlo.edited.v1\0", 16);
    EXPECT_EQ(bytesOf(edit.contentHash), keyed(Digest::sha256(tag)));
    EXPECT_EQ(bytesOf(edit.textHash), keyed(TextHash::digest("")));

    library.keys->setFailing(true);
    EXPECT_EQ(storageErrorOf([&] { syncWait(ClipRepository::sealEditedText("pin", library.sealer)); }), StorageError::Case::sealingFailed);
}

} // namespace
} // namespace tavlo::testing
