// A copied picture from capture to search and back out: classified as an image by the real
// classifier, ingested into a real library, its text recognised by the real engine and found by
// search, its thumbnails made, stored, served and pruned once the clip is deleted.
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloDetection/Classifier.h"
#include "TavloDetection/VisionTextRecognizer.h"
#include "TavloMedia/ThumbnailFileStore.h"
#include "TavloMedia/ThumbnailService.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/HistorySearch.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/MaintenanceRepository.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace testing;

constexpr std::string_view pngType = "public.png";

class MediaEndToEndTest : public ::testing::Test {
protected:
    ClipSummary copyPicture(const Bytes& png)
    {
        CapturedClip clip;
        clip.snapshot = PasteboardSnapshot{1, {{{PasteboardRepresentation{std::string(pngType), png}}}}, {}};
        clip.provenance.capturedAt = library.time.now();
        clip.classification = syncWait(classifier.classify(clip.snapshot, std::nullopt, std::nullopt));
        clip.contentHash = Digest::sha256(png);
        return syncWait(repository.ingest(std::move(clip))).summary;
    }

    std::vector<ClipSummary> searched(const std::string& text) { return testing::searchHistory(library, text); }

    LibraryFixture library;
    ClipRepository repository{library.database, library.blobs, library.time, library.sealer};
    MaintenanceRepository maintenance{library.database, library.blobs, library.time};
    Classifier classifier{DetectionRules::default_(), library.time, "Europe/Istanbul", "tr-TR"};
    std::shared_ptr<ThumbnailService> thumbnails = ThumbnailService::make(library.paths.thumbnails, ThumbnailService::standardMemoryBudget);
    VisionTextRecognizer recognizer;
};

TEST_F(MediaEndToEndTest, APictureIsRecognisedFoundThumbnailedAndPruned)
{
    const ClipSummary clip = copyPicture(textPicture("Quarterly invoice from Tavlo", 36, ".png"));
    ASSERT_EQ(clip.kind, ContentKind::image);

    const std::optional<ClipDetail> detail = syncWait(repository.detail(clip.id));
    ASSERT_TRUE(detail);
    const auto image = std::find_if(detail->representations.begin(), detail->representations.end(),
                                    [](const RepresentationRef& each) { return each.type == pngType; });
    ASSERT_NE(image, detail->representations.end());
    const Bytes data = syncWait(repository.representationData(*image));

    const std::string text = syncWait(recognizer.recognizeText(data, {"en-US"}));
    EXPECT_EQ(text, "Quarterly invoice from Tavlo");
    syncWait(repository.setRecognizedText(text, clip.id));
    const std::vector<ClipSummary> found = searched("invoice");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().id, clip.id);

    const std::string key = syncWait(thumbnails->makeThumbnail(clip.id, data, image->type));
    syncWait(repository.setThumbnailKey(key, clip.id));
    EXPECT_EQ(syncWait(repository.summaries({clip.id})).front().thumbnailKey, key);
    const std::optional<CGImageBox> row = syncWait(thumbnails->thumbnail(key, ThumbnailSize::row));
    ASSERT_TRUE(row);
    EXPECT_EQ(std::max(row->image->width, row->image->height), 256);
    EXPECT_EQ(ThumbnailFileStore(library.paths.thumbnails).storedKeys(), std::set<std::string>{key});

    syncWait(repository.delete_({clip.id}));
    EXPECT_EQ(syncWait(thumbnails->pruneThumbnails(syncWait(maintenance.thumbnailKeysInUse()))), 1);
    EXPECT_TRUE(ThumbnailFileStore(library.paths.thumbnails).storedKeys().empty());
    EXPECT_FALSE(syncWait(thumbnails->thumbnail(key, ThumbnailSize::row)).has_value());
}

} // namespace
} // namespace tavlo
