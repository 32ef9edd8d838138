// Marking clips sensitive and not sensitive: what sealing one clip changes and what opening it
// undoes, where rows are kept, and plans that went stale while the sealer worked.
#include "SealingTesting.h"

#include "Platform/Text/FileURL.h"
#include "TestSupport/TemporaryDirectory.h"

namespace tavlo::testing {
namespace {

// Drives a clip through marking, sealing and opening, then checks the stored rows, hashes, search
// results and blob files rather than only what the repository returns. Each test ingests a clip
// and calls setSensitivity, which applies the mutation and then seals or opens the stored rows in
// the same call. StalePlanTest puts an InterferingSealer into that path, so that a write from
// another connection lands between the plan's read and its write. Sizes are compared exactly: a
// sealed row is its plain size plus 28 bytes.
TEST_F(SealingTest, MarkingSensitiveSealsTheClipAndMarkingNotSensitiveOpensIt)
{
    const std::string text = "meet at pier 39 at noon";
    CapturedClip copy = textCopy(text);
    // One facet of each sort: sealing has to drop the date and keep the secret.
    copy.classification.facets = {{FacetKind::date, "noon"}, {FacetKind::secret, "meeting point"}};
    const ClipID clip = ingest(copy).summary.id;
    syncWait(repository->setRecognizedText("whiteboard words", clip));
    syncWait(repository->setThumbnailKey("thumbnail-7", clip));
    // Takes the changes published by the setup, so that the count of two below covers the marking
    // alone.
    publishedChanges();

    const ClipSummary sealed = setSensitivity(clip, Sensitivity::sensitive);
    EXPECT_EQ(sealed.previewText, "");
    EXPECT_EQ(sealed.primaryFacet, std::nullopt) << "only a secret facet stays primary";
    // The text is 23 bytes, so its sealed row holds 23 + 28 = 51 and still fits inline.
    EXPECT_EQ(storedRows(clip), (std::vector<StoredRow>{{true, true, static_cast<std::int64_t>(text.size()) + 28}}));
    EXPECT_EQ(clipInteger(clip, "hash_is_keyed"), 1);
    EXPECT_EQ(clipBytes(clip, "content_hash"), keyed(copy.contentHash));
    EXPECT_EQ(clipBytes(clip, "text_hash"), keyed(*copy.textHash));
    EXPECT_EQ(clipText(clip, "ocr_text"), std::nullopt);
    EXPECT_EQ(clipInteger(clip, "ocr_state"), 0);
    EXPECT_EQ(clipText(clip, "thumbnail_key"), std::nullopt);
    // These two counts span the whole facet table, which works because this clip is the only one
    // in the library.
    EXPECT_EQ(count("SELECT count(*) FROM facet WHERE kind <> 'secret'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM facet WHERE kind = 'secret'"), 1);
    EXPECT_EQ(searchMatches("pier"), std::vector<ClipID>{});
    EXPECT_EQ(searchMatches("whiteboard"), std::vector<ClipID>{});
    EXPECT_EQ(syncWait(repository->snapshot(clip)).items, copy.snapshot.items) << "opened when read";
    const std::vector<ClipChange> changes = publishedChanges();
    ASSERT_EQ(changes.size(), 2u) << "the mutation, then the sealing";
    EXPECT_EQ(std::get<ClipChange::Updated>(changes.back().change).summary, sealed);
    EXPECT_FALSE(repository->purgeIsPending()) << "the purge ran and succeeded";
    EXPECT_EQ(clipsNeedingSealingWork(), 0);

    // The stored hash is now the keyed one, so the plain hash of the new copy would not match it.
    // The copy must lift the sealed clip and leave its row sealed, not add a second, plain clip.
    const IngestResult copiedAgain = ingest(textCopy(text));
    EXPECT_EQ(copiedAgain.resultCase, IngestResult::Case::lifted) << "found through its keyed hash";
    EXPECT_EQ(copiedAgain.summary.id, clip);
    EXPECT_TRUE(storedRows(clip).at(0).isSealed);

    // Sealing emptied the preview and the search row, so both have to be rebuilt from the opened
    // content.
    const ClipSummary opened = setSensitivity(clip, Sensitivity::none);
    EXPECT_EQ(opened.previewText, text);
    EXPECT_EQ(storedRows(clip), (std::vector<StoredRow>{{false, true, static_cast<std::int64_t>(text.size())}}));
    EXPECT_EQ(clipInteger(clip, "hash_is_keyed"), 1) << "hashes stay keyed; de-duplication takes both forms";
    EXPECT_EQ(clipBytes(clip, "content_hash"), keyed(copy.contentHash));
    EXPECT_EQ(searchMatches("pier"), std::vector<ClipID>{clip});
    EXPECT_EQ(clipsNeedingSealingWork(), 0);

    // Shares the database, blobs and sealer but no memory with the first repository, so the match
    // must come from the stored keyed hash.
    ClipRepository restarted(library.database, library.blobs, library.time, library.sealer);
    EXPECT_EQ(syncWait(restarted.ingest(textCopy(text))).summary.id, clip) << "a new repository still finds it";
}

TEST_F(SealingTest, RowsMoveBetweenTheRowAndTheBlobStoreByTheirStoredSize)
{
    // The two flags tell whether the row is inline after sealing and again after opening. 32,740 +
    // 28 is exactly 32,768 and stays inline; 32,741 + 28 is one byte over, so that row leaves for
    // the blob store when sealed and comes back when opened; 40,000 is a blob in both forms.
    struct Case {
        std::int64_t plainSize;
        bool sealedInline;
        bool plainInline;
    };
    // A box is 28 bytes longer than its content; rows of at most 32,768 stored bytes stay inline.
    const Case cases[] = {
        {32'740, true, true},
        {32'741, false, true},
        {40'000, false, false},
    };
    char letter = 'a';
    for (const Case& sizeCase : cases) {
        SCOPED_TRACE(sizeCase.plainSize);
        const std::string text(static_cast<std::size_t>(sizeCase.plainSize), letter++);
        const ClipID clip = ingest(textCopy(text)).summary.id;

        setSensitivity(clip, Sensitivity::sensitive);
        EXPECT_EQ(storedRows(clip), (std::vector<StoredRow>{{true, sizeCase.sealedInline, sizeCase.plainSize + 28}}));
        // Checked after each direction, since a move must neither leave the old blob behind nor
        // name a blob without a file.
        expectBlobFilesMatchTheLibrary();

        setSensitivity(clip, Sensitivity::none);
        EXPECT_EQ(storedRows(clip), (std::vector<StoredRow>{{false, sizeCase.plainInline, sizeCase.plainSize}}));
        EXPECT_EQ(syncWait(repository->snapshot(clip)).items.at(0).representations.at(0).data, bytes(text));
        expectBlobFilesMatchTheLibrary();
    }
}

// The items carry only a file URL and no text, so the preview that sealing emptied has to be made
// again from the file names, one per line in item order.
TEST_F(SealingTest, OpeningAClipWithoutTextNamesItsFiles)
{
    const TemporaryDirectory folder;
    std::vector<PasteboardItemSnapshot> items;
    std::vector<URL> urls;
    for (const char* name : {"plan.txt", "budget.xlsx"}) {
        std::ofstream(folder / name) << name;
        urls.push_back(FileURL::fromPath(folder / name, false));
        items.push_back(PasteboardItemSnapshot{{{"public.file-url", bytes(urls.back().text())}}});
    }
    CapturedClip copy = itemsCopy(std::move(items), ContentKind::file);
    copy.fileURLs = urls;
    const ClipID clip = ingest(copy).summary.id;

    EXPECT_EQ(setSensitivity(clip, Sensitivity::sensitive).previewText, "");
    EXPECT_EQ(setSensitivity(clip, Sensitivity::none).previewText, "plan.txt\nbudget.xlsx");
}

class StalePlanTest : public SealingTest {
protected:
    StalePlanTest()
    {
        repository = std::make_unique<ClipRepository>(library.database, library.blobs, library.time, sealer);
        // The stream taken by the base fixture belongs to the replaced repository, so it is taken
        // again from the new one.
        changeStream = repository->changes();
    }

    // Initialized before the constructor body runs, which is why the body can already pass it on.
    std::shared_ptr<InterferingSealer> sealer = std::make_shared<InterferingSealer>(library.sealer);
};

TEST_F(StalePlanTest, APlanWhoseWantedStateChangedWritesNothing)
{
    const ClipID clip = ingest(textCopy("wire the deposit")).summary.id;
    // Armed after the ingest, because any earlier sealer call would use the work up. The second
    // connection can write here only while the repository holds no write transaction across its
    // sealer call.
    sealer->interfere([&] { otherConnection()->execute("UPDATE clip SET sensitivity_by_user = NULL, sensitivity = 0"); });
    const std::string before = libraryContent();

    const ClipSummary summary = setSensitivity(clip, Sensitivity::sensitive);
    EXPECT_EQ(summary.sensitivity, Sensitivity::sensitive) << "the mutation's own summary: sealing changed nothing";
    EXPECT_EQ(storedRows(clip), (std::vector<StoredRow>{{false, true, 16}}));
    EXPECT_EQ(clipText(clip, "preview_text"), "wire the deposit");
    EXPECT_EQ(clipInteger(clip, "hash_is_keyed"), 0);
    EXPECT_EQ(clipsNeedingSealingWork(), 0);
    // The other write puts back the values from before the mutation, so even the clip row must
    // equal the earlier copy.
    EXPECT_EQ(libraryContent(), before) << "only the other write's change stands";
}

TEST_F(StalePlanTest, RowsChangedMeanwhileAreLeftForTheNextRun)
{
    // The HTML is 19 bytes and the text 12. The replacement HTML is 19 bytes as well, so a changed
    // row cannot be told by its size.
    CapturedClip copy = itemsCopy(
        {PasteboardItemSnapshot{{{"public.html", bytes("<i>routing 0042</i>")}, {std::string(plainTextType), bytes("routing 0042")}}}},
        ContentKind::richText);
    const ClipID clip = ingest(copy).summary.id;
    sealer->interfere([&] {
        otherConnection()->execute("UPDATE representation SET inline_data = CAST('<b>routing 0042</b>' AS BLOB)"
                                   " WHERE type = 'public.html'");
    });

    setSensitivity(clip, Sensitivity::sensitive);
    // The HTML row no longer holds the bytes that were sealed, so it stays plain at 19; the
    // untouched text row is sealed at 40.
    EXPECT_EQ(storedRows(clip), (std::vector<StoredRow>{{false, true, 19}, {true, true, 12 + 28}}))
        << "each row is wholly plain or wholly sealed";
    EXPECT_EQ(clipsNeedingSealingWork(), 1);

    // The interfering work ran once and is gone, so this run reads the new HTML and seals it to 47
    // bytes.
    EXPECT_EQ(syncWait(repository->sealOrOpenPendingClips()), 1);
    EXPECT_EQ(storedRows(clip), (std::vector<StoredRow>{{true, true, 19 + 28}, {true, true, 12 + 28}}));
    EXPECT_EQ(syncWait(repository->representationData(RepresentationRef{clip, 0, "public.html", 19})), bytes("<b>routing 0042</b>"))
        << "the newer bytes were sealed, not the stale ones";
    EXPECT_EQ(clipsNeedingSealingWork(), 0);
}

} // namespace
} // namespace tavlo::testing
