// The batch sealing job of each start: every clip brought in line, once; failures that leave
// clips as they were; and the purge of plain traces that outlives a restart.
#include "SealingTesting.h"

#include "TavloStorage/Core/CapturedLog.h"

#include <algorithm>

namespace tavlo::testing {
namespace {

class BatchSealingTest : public SealingTest {
protected:
    std::int64_t runJob() { return syncWait(repository->sealOrOpenPendingClips()); }

    // Clips stored while the library had no sealer: sensitive ones are kept in the clear.
    ClipID ingestWithoutSealer(CapturedClip clip) { return syncWait(unsealedRepository().ingest(std::move(clip))).summary.id; }

    std::filesystem::path purgeMarker() const
    {
        std::filesystem::path marker = library.paths.database;
        marker += "-purge-pending";
        return marker;
    }

    static std::int64_t countOf(const std::vector<std::string>& messages, std::string_view message)
    {
        return std::count(messages.begin(), messages.end(), message);
    }

    CapturedLog log;
};

TEST_F(BatchSealingTest, EveryClipIsBroughtInLineOnceAndASecondRunFindsNothing)
{
    const ClipID plainSecret = ingestWithoutSealer(textCopy("iban DE89 3704", ContentKind::text, Sensitivity::sensitive));
    CapturedClip image = itemsCopy({PasteboardItemSnapshot{{{"public.png", std::vector<std::uint8_t>(40'000, 7)}}}}, ContentKind::image);
    const ClipID markedImage = ingestWithoutSealer(image);
    ClipRepository unsealed = unsealedRepository();
    syncWait(unsealed.setRecognizedText("passport number", markedImage));
    syncWait(unsealed.setThumbnailKey("thumbnail-3", markedImage));
    syncWait(unsealed.apply(ClipMutation{ClipMutation::SetSensitivity{Sensitivity::sensitive}}, markedImage));
    const ClipID leakyPreview = ingest(textCopy("otp 918273", ContentKind::text, Sensitivity::sensitive)).summary.id;
    const ClipID unmarked = ingest(textCopy("door code 4711", ContentKind::text, Sensitivity::sensitive)).summary.id;
    library.write([&](Connection& connection) {
        connection.execute("UPDATE clip SET preview_text = 'otp 918273' WHERE uuid = ?", leakyPreview.uuid().bytes());
        connection.execute("UPDATE clip SET sensitivity_by_user = 0, sensitivity = 0 WHERE uuid = ?", unmarked.uuid().bytes());
    });
    const ClipID plain = ingest(textCopy("grocery list")).summary.id;
    EXPECT_EQ(syncWait(unsealed.sealOrOpenPendingClips()), 0) << "without a sealer the job does nothing";
    publishedChanges();

    EXPECT_EQ(runJob(), 4);
    EXPECT_EQ(clipsNeedingSealingWork(), 0);
    EXPECT_EQ(storedRows(plainSecret), (std::vector<StoredRow>{{true, true, 14 + 28}}));
    EXPECT_EQ(clipBytes(plainSecret, "text_hash"), keyed(TextHash::digest("iban DE89 3704")));
    EXPECT_EQ(clipText(plainSecret, "preview_text"), "");
    EXPECT_EQ(storedRows(markedImage), (std::vector<StoredRow>{{true, false, 40'000 + 28}}));
    EXPECT_EQ(clipText(markedImage, "ocr_text"), std::nullopt);
    EXPECT_EQ(clipInteger(markedImage, "ocr_state"), 1) << "an image is recognised again, sealed";
    EXPECT_EQ(clipText(markedImage, "thumbnail_key"), std::nullopt);
    EXPECT_EQ(clipText(leakyPreview, "preview_text"), "");
    EXPECT_EQ(storedRows(unmarked), (std::vector<StoredRow>{{false, true, 14}}));
    EXPECT_EQ(clipText(unmarked, "preview_text"), "door code 4711");
    EXPECT_EQ(storedRows(plain), (std::vector<StoredRow>{{false, true, 12}}));
    EXPECT_EQ(searchMatches("passport OR iban OR otp"), std::vector<ClipID>{});
    EXPECT_EQ(searchMatches("door"), std::vector<ClipID>{unmarked});
    expectBlobFilesMatchTheLibrary();
    EXPECT_EQ(publishedChanges().size(), 4u);
    EXPECT_EQ(countOf(log.messages("storage"), "Sealed or opened 4 clips"), 1);
    EXPECT_FALSE(std::filesystem::exists(purgeMarker()));

    const std::string before = libraryContent();
    EXPECT_EQ(runJob(), 0);
    EXPECT_EQ(libraryContent(), before);
    EXPECT_TRUE(publishedChanges().empty());
    EXPECT_EQ(countOf(log.messages("storage"), "Sealed or opened 4 clips"), 1) << "a run that changes nothing logs nothing";
}

TEST_F(BatchSealingTest, FindsItsClipsThroughTheIndexesOfSensitiveClipsAndSealedRows)
{
    const std::string plan = library.read([](Connection& connection) {
        Statement rows = connection.query("EXPLAIN QUERY PLAN " + std::string(ClipPayloads::sealingWorkQuery()));
        std::string details;
        while (rows.step())
            details += rows.text(3) + "\n";
        return details;
    });
    for (const char* index : {"clip_sensitive", "representation_sealed", "clip_original_sealed"})
        EXPECT_NE(plan.find(index), std::string::npos) << "every start would read the whole library:\n" << plan;
    EXPECT_EQ(plan.find("SCAN c\n"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("SCAN c USING"), std::string::npos) << plan;
}

TEST_F(BatchSealingTest, KeyStoreFailureIsReportedAndLeavesEveryClipAsItWas)
{
    ingestWithoutSealer(textCopy("pin 2580", ContentKind::text, Sensitivity::sensitive));
    ingestWithoutSealer(textCopy("seed words " + std::string(40'000, 'w'), ContentKind::text, Sensitivity::sensitive));
    const ClipID plain = ingest(textCopy("wifi password hunter2")).summary.id;
    library.keys->setFailing(true);

    EXPECT_EQ(storageErrorOf([&] { setSensitivity(plain, Sensitivity::sensitive); }), StorageError::Case::sealingFailed)
        << "the marking stands, but its sealing failed and says so";
    EXPECT_EQ(storedRows(plain), (std::vector<StoredRow>{{false, true, 21}}));
    EXPECT_EQ(clipText(plain, "preview_text"), "wifi password hunter2");

    const std::string before = libraryContent();
    EXPECT_EQ(storageErrorOf([&] { runJob(); }), StorageError::Case::sealingFailed);
    EXPECT_EQ(libraryContent(), before);
    EXPECT_EQ(clipsNeedingSealingWork(), 3);
    EXPECT_FALSE(std::filesystem::exists(purgeMarker())) << "no purge after a failed run";

    library.keys->setFailing(false);
    EXPECT_EQ(runJob(), 3);
    EXPECT_EQ(clipsNeedingSealingWork(), 0);
    expectBlobFilesMatchTheLibrary();
}

TEST_F(BatchSealingTest, AClipWhoseKeyIsGoneStaysSealedWithoutHoldingUpTheOthers)
{
    const ClipID lost = ingest(textCopy("old vault entry", ContentKind::text, Sensitivity::sensitive)).summary.id;
    library.keys->setKey(std::string(ClipSealer::keyName), secureRandomBytes(32));
    const ClipID waiting = ingestWithoutSealer(textCopy("new vault entry", ContentKind::text, Sensitivity::sensitive));

    EXPECT_EQ(storageErrorOf([&] { setSensitivity(lost, Sensitivity::none); }), StorageError::Case::sealedContentUnavailable);
    EXPECT_EQ(clipInteger(lost, "sensitivity_by_user"), 0) << "the marking itself stands";
    const std::string cannotOpen = "A clip marked not sensitive cannot be opened; it stays sealed";
    EXPECT_EQ(countOf(log.messages("storage"), cannotOpen), 1);

    EXPECT_EQ(runJob(), 1);
    EXPECT_TRUE(storedRows(waiting).at(0).isSealed);
    EXPECT_EQ(storedRows(lost), (std::vector<StoredRow>{{true, true, 15 + 28}}));
    EXPECT_EQ(countOf(log.messages("storage"), cannotOpen), 2);

    EXPECT_EQ(runJob(), 0) << "tried again at every start, and never counted";
    EXPECT_EQ(countOf(log.messages("storage"), cannotOpen), 3);
    EXPECT_EQ(clipsNeedingSealingWork(), 1);
}

TEST_F(BatchSealingTest, AMissingBlobFileEndsTheRunWithoutAPurge)
{
    const ClipID large = ingestWithoutSealer(textCopy(std::string(40'000, 'k'), ContentKind::text, Sensitivity::sensitive));
    const std::vector<Digest> blobFiles = library.blobs.allDigests();
    ASSERT_EQ(blobFiles.size(), 1u);
    std::filesystem::remove(library.blobs.fileURL(blobFiles.front()));

    EXPECT_EQ(storageErrorOf([&] { runJob(); }), StorageError::Case::blobMissing);
    EXPECT_EQ(storedRows(large), (std::vector<StoredRow>{{false, false, 40'000}}));
    EXPECT_FALSE(std::filesystem::exists(purgeMarker()));
}

TEST_F(BatchSealingTest, ADeferredPurgeIsFinishedAfterARestart)
{
    const ClipID clip = ingest(textCopy("recovery code 5521")).summary.id;
    // A reader of another connection still inside the log keeps the checkpoint from finishing.
    std::unique_ptr<Connection> reader = Connection::open(library.paths.database, ConnectionOptions{.readOnly = true});
    reader->execute("BEGIN");
    reader->query("SELECT count(*) FROM clip").step();

    setSensitivity(clip, Sensitivity::sensitive);
    EXPECT_TRUE(repository->purgeIsPending());
    EXPECT_EQ(countOf(log.messages("storage"), "Purging deleted traces after sealing deferred"), 1);
    EXPECT_TRUE(library.database->traceScrubber().state().isScheduled);

    // A restart before the retry: the library opened again finishes the purge by itself, and the
    // job finds nothing left to do.
    repository.reset();
    library.close();
    reader->execute("COMMIT");
    reader.reset();
    library.database = TavloDatabase::open(library.paths, BackgroundScheduling{library.clock, library.executor});
    repository = std::make_unique<ClipRepository>(library.database, library.blobs, library.time, library.sealer);
    EXPECT_TRUE(repository->purgeIsPending());
    EXPECT_TRUE(library.database->traceScrubber().state().isScheduled);
    EXPECT_EQ(runJob(), 0);
    library.advance(DeletedTraceScrubber::defaultDelay);
    EXPECT_FALSE(repository->purgeIsPending());
    EXPECT_FALSE(library.database->traceScrubber().state().isScheduled);
    EXPECT_EQ(countOf(log.messages("storage"), "Sealed or opened 0 clips"), 0);
}

} // namespace
} // namespace tavlo::testing
