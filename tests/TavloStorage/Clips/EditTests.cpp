// Editing a clip's text keeps the original of the first edit; reverting brings it back.
#include "ClipTesting.h"

#include "TavloStorage/ClipOriginals.h"
#include "Platform/Text/FileURL.h"

#include <filesystem>
#include <fstream>

namespace tavlo::testing {
namespace {

// Runs text edits and reverts against a real clip library and checks the outcome from four sides:
// the summary each mutation returns, the pasteboard payload read back, the search index, and raw
// SQL on the tables. Each test ingests a clip, edits it, and in most cases reverts it, so the
// order of the calls is what is being tested. Several queries name no clip and rely on the library
// holding just one, which is why a test that ingests more than one deletes each before the next.
class EditTest : public ClipRepositoryTest {
protected:
    ClipSummary edit(const ClipID& clip, const std::string& text) { return apply(ClipMutation::ReplaceText{text}, clip); }
    ClipSummary revert(const ClipID& clip) { return apply(ClipMutation::RevertEdit{}, clip); }
    PasteboardPayload snapshot(const ClipID& clip) { return syncWait(repository->snapshot(clip)); }
    // The value is cast because the tests store it as text; the row must already be there, so a
    // test inserts it first.
    std::int64_t epoch() { return count("SELECT CAST(value AS INTEGER) FROM meta WHERE key = 'clip_counts_epoch'"); }
};

TEST_F(EditTest, RevertAfterTwoEditsBringsBackTheContentFromBeforeTheFirst)
{
    // One item with two representations: an edit leaves plain text only, so the revert has to
    // bring back the HTML as well, in the same item.
    CapturedClip rich =
        itemsCopy({PasteboardItemSnapshot{{{"public.html", bytes("<b>Original</b>")}, {std::string(plainTextType), bytes("Original")}}}},
                  ContentKind::richText);
    rich.plainText = "Original";
    const ClipID clip = ingest(rich).summary.id;
    // Written after the ingest, so only the mutations move it on from 7: 8 after the first edit, 9
    // after the second, 10 after the revert.
    library.write([](Connection& connection) { connection.execute("INSERT INTO meta (key, value) VALUES ('clip_counts_epoch', '7')"); });

    const ClipSummary first = edit(clip, "First edit");
    EXPECT_TRUE(first.isEdited);
    EXPECT_EQ(first.kind, ContentKind::text);
    EXPECT_EQ(first.previewText, "First edit");
    EXPECT_EQ(epoch(), 8);
    EXPECT_EQ(clipInteger(clip, "hash_is_keyed"), 0);
    // The hashes are recomputed here from the text alone, which can match only because this clip's
    // hashes are not keyed. The count is 1 only if both columns hold the expected bytes.
    const std::int64_t hashMatches = library.read([&](Connection& connection) {
        Statement row = connection.query("SELECT count(*) FROM clip WHERE content_hash = ? AND text_hash = ?",
                                         ClipRepository::editedContentHash("First edit").bytes(), TextHash::digest("First edit").bytes());
        row.step();
        return row.int64(0);
    });
    EXPECT_EQ(hashMatches, 1);
    edit(clip, "Second edit");
    EXPECT_EQ(searchMatches("second"), std::vector<ClipID>{clip});

    const ClipSummary reverted = revert(clip);
    EXPECT_FALSE(reverted.isEdited);
    EXPECT_EQ(reverted.kind, ContentKind::richText);
    EXPECT_EQ(reverted.previewText, "Original");
    EXPECT_EQ(snapshot(clip).items, rich.snapshot.items);
    // The revert uses up the kept original, its metadata row included.
    EXPECT_EQ(count("SELECT count(*) FROM clip_original"), 0);
    EXPECT_EQ(searchMatches("original"), std::vector<ClipID>{clip});
    EXPECT_TRUE(searchMatches("second").empty());
    // Two edits give two events of this kind; the revert adds none.
    EXPECT_EQ(count("SELECT count(*) FROM clip_event WHERE kind = 2"), 2);
    EXPECT_EQ(epoch(), 10) << "each edit and the revert bump it once";
}

TEST_F(EditTest, AnEditReplacesTheContentButKeepsWhatTheUserGave)
{
    struct Case {
        ContentKind kind;
        ContentKind edited;
    };
    // The three cases copy the same items and differ only in the declared kind. A link stays a
    // link even when its new text is no URL, while an image or rich text becomes plain text.
    for (const Case& testCase : {Case{ContentKind::image, ContentKind::text}, Case{ContentKind::link, ContentKind::link},
                                 Case{ContentKind::richText, ContentKind::text}}) {
        SCOPED_TRACE(std::string(rawValue(testCase.kind)));
        CapturedClip copy = itemsCopy({PasteboardItemSnapshot{{{"public.png", bytes("png")}}},
                                       PasteboardItemSnapshot{{{"public.file-url", bytes("file:///tmp/x.png")}}}},
                                      testCase.kind);
        copy.fileURLs = {*URL::parse("file:///tmp/x.png")};
        copy.classification.facets = {{FacetKind::color, "#fff"}};
        const ClipID clip = ingest(copy).summary.id;
        // The thumbnail and recognized text are set first so that the edit has something to clear.
        // They describe the old content and must go, whereas the title and the facet stay.
        syncWait(repository->setThumbnailKey("thumb", clip));
        syncWait(repository->setRecognizedText("seen text", clip));
        apply(ClipMutation::Rename{"Mine"}, clip);

        const ClipSummary edited = edit(clip, std::string(5'000, 'e'));
        EXPECT_EQ(edited.kind, testCase.edited);
        // The text is longer than a preview on purpose: the preview is cut at 4,096 while
        // text_length below still counts all 5,000.
        EXPECT_EQ(edited.previewText.size(), 4'096u);
        EXPECT_EQ(edited.title, "Mine");
        EXPECT_EQ(edited.primaryFacet, (Facet{FacetKind::color, "#fff"}));
        EXPECT_FALSE(edited.thumbnailKey);
        EXPECT_FALSE(edited.hasRecognizedText);
        EXPECT_EQ(clipInteger(clip, "text_length"), 5'000);
        // The copy had two items; the edited text replaces both with one.
        EXPECT_EQ(clipInteger(clip, "item_count"), 1);
        EXPECT_EQ(clipInteger(clip, "ocr_state"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM file_ref"), 0);
        // The next case ingests the same bytes, so this clip is removed to let it start without an
        // earlier copy.
        syncWait(repository->delete_({clip}));
    }
}

TEST_F(EditTest, SixtyEditsKeepFiftyEvents)
{
    const ClipID clip = ingest(textCopy("draft")).summary.id;
    for (int index = 0; index < 60; ++index)
        edit(clip, "draft " + std::to_string(index));
    // Both counts being 50 means the events left are all edits, and at least ten of the sixty edit
    // events were dropped, too.
    EXPECT_EQ(count("SELECT count(*) FROM clip_event"), 50);
    EXPECT_EQ(count("SELECT count(*) FROM clip_event WHERE kind = 2"), 50);
    EXPECT_EQ(snapshot(clip).items.at(0).representations.at(0).data, bytes("draft 59"));
    // The original is kept apart from the events, so dropping old events does not cost the clip
    // its first text.
    EXPECT_EQ(revert(clip).previewText, "draft");
}

TEST_F(EditTest, SensitiveClipsAreEditedSealedAndOthersPlain)
{
    const ClipID secret = ingest(textCopy("pin 1234", ContentKind::text, Sensitivity::sensitive)).summary.id;
    const ClipSummary edited = edit(secret, "pin 9876");
    EXPECT_EQ(edited.previewText, "");
    EXPECT_EQ(clipInteger(secret, "hash_is_keyed"), 1);
    // Reads the flag itself rather than a number of rows, so it depends on there being a single
    // representation.
    EXPECT_EQ(count("SELECT is_sealed FROM representation"), 1);
    EXPECT_EQ(snapshot(secret).items.at(0).representations.at(0).data, bytes("pin 9876"));
    syncWait(repository->delete_({secret}));

    const ClipID plain = ingest(textCopy("shopping list")).summary.id;
    EXPECT_EQ(edit(plain, "shopping list: eggs").previewText, "shopping list: eggs");
    EXPECT_EQ(count("SELECT is_sealed FROM representation"), 0);
    EXPECT_EQ(clipInteger(plain, "hash_is_keyed"), 0);
}

TEST_F(EditTest, RevertRestoresFileReferencesWithoutSnapshots)
{
    const TemporaryDirectory folder;
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the ingest looks at it.
    std::ofstream(folder / "photo.jpg") << "jpeg";
    const URL url = FileURL::fromPath(folder / "photo.jpg", false);
    CapturedClip copy = itemsCopy({PasteboardItemSnapshot{{{"public.file-url", bytes(url.text())}}}}, ContentKind::file);
    copy.fileURLs = {url};
    const ClipID clip = ingest(copy).summary.id;
    // Taken before the edit, since the edit removes the references and this is the only record
    // left to compare with.
    const ClipDetail before = *syncWait(repository->detail(clip));

    edit(clip, "just a name");
    EXPECT_TRUE(syncWait(repository->detail(clip))->fileReferences.empty());
    revert(clip);
    const ClipDetail after = *syncWait(repository->detail(clip));
    EXPECT_EQ(after.fileReferences, before.fileReferences);
    EXPECT_EQ(after.summary.previewText, "photo.jpg");
    EXPECT_EQ(after.summary.kind, ContentKind::file);
}

TEST_F(EditTest, RevertTrustsEachCopysOwnSealedFlag)
{
    // Edited while sealed, the original lists its copy as sealed. Marking the clip not sensitive
    // opens the copies (as the sealing work does) but leaves that list alone.
    const ClipID clip = ingest(textCopy("original secret", ContentKind::text, Sensitivity::sensitive)).summary.id;
    edit(clip, "edited");
    library.write([](Connection& connection) {
        // Rows with an item_index of 0 or more hold the copied content; the row at -1 holds the
        // metadata and is left out here, so its list goes stale. The casts store the literals as
        // blobs rather than text.
        connection.execute("UPDATE clip_original SET inline_data = CAST('original secret' AS BLOB), is_sealed = 0"
                           " WHERE item_index >= 0");
        connection.execute("UPDATE representation SET inline_data = CAST('edited' AS BLOB), is_sealed = 0");
        connection.execute("UPDATE clip SET sensitivity = 0, sensitivity_by_user = 0");
    });
    // Makes sure the disagreement under test exists: the list still names one sealed copy while
    // that copy's own flag says 0. If the revert followed the list, it would treat plain bytes as
    // sealed ones.
    ASSERT_EQ(count("SELECT json_array_length(CAST(inline_data AS TEXT), '$.sealed') FROM clip_original WHERE item_index = -1"), 1);

    const ClipSummary reverted = revert(clip);
    EXPECT_EQ(count("SELECT is_sealed FROM representation"), 0);
    EXPECT_EQ(snapshot(clip).items.at(0).representations.at(0).data, bytes("original secret"));
    EXPECT_EQ(reverted.previewText, "original secret") << "a preview rebuilt from the plain content";
    EXPECT_EQ(searchMatches("original"), std::vector<ClipID>{clip});
}

TEST_F(EditTest, OriginalsWithoutUsableMetadata)
{
    const ClipID clip = ingest(textCopy("kept")).summary.id;
    edit(clip, "changed");
    // Replaces only the metadata row and leaves the kept content as it is.
    const auto setMetadata = [&](std::vector<std::uint8_t> json) {
        library.write(
            [&](Connection& connection) { connection.execute("UPDATE clip_original SET inline_data = ? WHERE item_index = -1", json); });
    };

    // Valid JSON without the fields a revert needs: this is reported as a corrupt record, unlike a
    // metadata row that is absent, which is tolerated further down.
    setMetadata(bytes("{}"));
    EXPECT_EQ(storageErrorOf([&] { revert(clip); }), StorageError::Case::corruptRecord);
    // Two rows: the metadata and the one kept representation.
    EXPECT_EQ(count("SELECT count(*) FROM clip_original"), 2) << "the failed revert changed nothing";

    // Metadata that names neither a text hash nor whether the hashes are keyed. The revert must
    // accept it, leaving text_hash null instead of failing.
    ClipOriginals::Metadata older{.kind = "text",
                                  .previewText = "kept",
                                  .textLength = 4,
                                  .contentHash = std::vector<std::uint8_t>(32, 1),
                                  .byteSize = 4,
                                  .itemCount = 1};
    setMetadata(older.encoded());
    revert(clip);
    EXPECT_EQ(clipInteger(clip, "hash_is_keyed"), 0) << "a snapshot without the key counts as plain hashes";
    EXPECT_EQ(clipInteger(clip, "text_hash"), std::nullopt);
    EXPECT_EQ(snapshot(clip).items.at(0).representations.at(0).data, bytes("kept"));

    edit(clip, "changed again");
    // Leaves the kept content with no metadata to restore it by. The revert then gives no error:
    // it clears the edited state and the clip stays at its current text.
    library.write([](Connection& connection) { connection.execute("DELETE FROM clip_original WHERE item_index = -1"); });
    EXPECT_FALSE(revert(clip).isEdited) << "copies without their snapshot are dropped";
    EXPECT_EQ(snapshot(clip).items.at(0).representations.at(0).data, bytes("changed again"));
}

} // namespace
} // namespace tavlo::testing
