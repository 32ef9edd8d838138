// Copied pictures from capture to search and back out, every byte of them read by the sandboxed
// media helper: classified as images by the real classifier, ingested into a real library, their
// text recognised by the real engine and found by search, their thumbnails made, stored, served
// and pruned once the clip is deleted. What the helper makes is what the same work makes in this
// process, as it did before it moved out: the thumbnail files byte for byte (a PDF's text drawn in
// the desktop's font included) and the recognised text.
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/MediaProtocol/RecognitionData.h"
#include "TavloDetection/Classifier.h"
#include "TavloDetection/TesseractTextRecognizer.h"
#include "TavloMedia/ThumbnailFileStore.h"
#include "TavloMedia/ThumbnailService.h"
#include "TavloMediaHelper/MediaWork.h"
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
    // Takes one picture along the path of a real copy: a snapshot with a single item in a single
    // representation, then its class, its hash and the library.
    ClipSummary copy(const Bytes& content, std::string_view type)
    {
        CapturedClip clip;
        clip.snapshot = PasteboardSnapshot{1, {{{PasteboardRepresentation{std::string(type), content}}}}, {}};
        clip.provenance.capturedAt = library.time.now();
        // The classifier gets a shared copy of the snapshot, as the clip itself is moved into the
        // library afterwards.
        clip.classification =
            syncWait(classifier.classify(std::make_shared<const PasteboardSnapshot>(clip.snapshot), std::nullopt, std::nullopt));
        clip.contentHash = Digest::sha256(content);
        return syncWait(repository.ingest(std::move(clip))).summary;
    }

    // Reads the bytes back from the library, so that the steps after it work on what was stored
    // and not on what was copied.
    Bytes storedBytes(const ClipSummary& clip, std::string_view type)
    {
        const std::optional<ClipDetail> detail = syncWait(repository.detail(clip.id));
        EXPECT_TRUE(detail);
        const auto stored = std::find_if(detail->representations.begin(), detail->representations.end(),
                                         [&](const RepresentationRef& each) { return each.type == type; });
        EXPECT_NE(stored, detail->representations.end());
        return syncWait(repository.representationData(*stored));
    }

    std::vector<ClipSummary> searched(const std::string& text) { return testing::searchHistory(library, text); }

    // Declared first, because the repositories and the thumbnail folder below are built from its
    // parts and must not outlive them.
    LibraryFixture library;
    ClipRepository repository{library.database, library.blobs, library.time, library.sealer};
    MaintenanceRepository maintenance{library.database, library.blobs, library.time};
    Classifier classifier{DetectionRules::default_(), library.time, "Europe/Istanbul", "tr-TR"};
    std::shared_ptr<ThumbnailService> thumbnails = ThumbnailService::make(library.paths.thumbnails, ThumbnailService::standardMemoryBudget);
    // Looks at the same folder as the service. It has no decoder, which is enough for listing keys
    // and naming files, the only uses made of it here.
    ThumbnailFileStore files{library.paths.thumbnails, nullptr};
    TesseractTextRecognizer recognizer;
    MediaWork inProcess{MediaWork::Options{RecognitionData::standardFolder(), false}};
};

TEST_F(MediaEndToEndTest, APictureIsRecognisedFoundThumbnailedAndPruned)
{
    const ClipSummary clip = copy(textPicture("Quarterly invoice from Tavlo", 36, ".png"), pngType);
    ASSERT_EQ(clip.kind, ContentKind::image);
    const Bytes data = storedBytes(clip, pngType);

    const std::string text = syncWait(recognizer.recognizeText(data, {"en-US"}));
    EXPECT_EQ(text, "Quarterly invoice from Tavlo");
    // The clip holds a picture and no text, so the search below can find it only through the words
    // stored here.
    syncWait(repository.setRecognizedText(text, clip.id));
    const std::vector<ClipSummary> found = searched("invoice");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().id, clip.id);

    const std::string key = syncWait(thumbnails->makeThumbnail(clip.id, data, std::string(pngType)));
    // Ties the thumbnail to the clip. The pruning at the end goes by the keys that clips still
    // use.
    syncWait(repository.setThumbnailKey(key, clip.id));
    EXPECT_EQ(syncWait(repository.summaries({clip.id})).front().thumbnailKey, key);
    const std::optional<SharedBitmap> row = syncWait(thumbnails->thumbnail(key, ThumbnailSize::row));
    ASSERT_TRUE(row);
    // The longer side is measured, as the row's limit of 256 holds for whichever side that is.
    EXPECT_EQ(std::max(row->image->width, row->image->height), 256);
    EXPECT_EQ(files.storedKeys(), std::set<std::string>{key});

    // The deletion has to come first: while the clip exists its key counts as in use, and nothing
    // would be pruned.
    syncWait(repository.delete_({clip.id}));
    EXPECT_EQ(syncWait(thumbnails->pruneThumbnails(syncWait(maintenance.thumbnailKeysInUse()))), 1);
    EXPECT_TRUE(files.storedKeys().empty());
    // This row was served a moment ago, so pruning has to clear the service's memory as well as
    // the folder.
    EXPECT_FALSE(syncWait(thumbnails->thumbnail(key, ThumbnailSize::row)).has_value());
}

TEST_F(MediaEndToEndTest, TheHelpersThumbnailsAndTextAreThoseOfTheSameWorkInProcess)
{
    // The service is given the type and the in-process work the declared content, so the two must
    // agree in each row for the comparison to be fair.
    const struct {
        const char* name;
        Bytes content;
        std::string type;
        DeclaredContent declared;
    } cases[] = {
        {"a PNG", markedPicture(900, 600, ".png"), "public.png", DeclaredContent::image},
        {"a HEIC", markedPicture(900, 600, ".heic"), "public.heic", DeclaredContent::image},
        {"a PDF with text", pdfWithText("Harbour lights", 612, 396), "com.adobe.pdf", DeclaredContent::pdf},
        {"a picture with text", textPicture("Harbour lights at dusk", 40, ".png"), "public.png", DeclaredContent::image},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh identifier will do, as only the files made under the key matter and no clip is
        // looked up.
        const std::string key = syncWait(thumbnails->makeThumbnail(ClipID{UUID()}, each.content, each.type));
        // std::get throws if the work returns another kind of result, so a mismatch cannot go
        // unnoticed.
        const ThumbnailFiles today = std::get<ThumbnailFiles>(inProcess.perform(RenderThumbnails{each.declared}, each.content));
        // Compares the encoded files and not their pixels, so any difference in scaling, fonts or
        // encoder settings shows.
        EXPECT_EQ(readFile(files.fileURL(key, ThumbnailSize::preview)), today.preview);
        EXPECT_EQ(readFile(files.fileURL(key, ThumbnailSize::card)), today.card);
        EXPECT_EQ(readFile(files.fileURL(key, ThumbnailSize::row)), today.row);
    }
    // The last row of the table, the picture with text; a change in the table's order has to be
    // followed here.
    const Bytes withText = cases[3].content;
    // The recognizer takes a language tag and the work takes the engine's own name for the
    // language. Both have to select English for the texts to match.
    EXPECT_EQ(syncWait(recognizer.recognizeText(withText, {"en-US"})),
              std::get<PictureText>(inProcess.perform(RecognizeText{"eng"}, withText)).text);
}

} // namespace
} // namespace tavlo
