// The media scheduler over a real library: what it stores lands in the clip table, and a clip
// marked sensitive after it was offered is left alone.
#include "DomainFakes/FakeTextRecognizer.h"
#include "DomainFakes/FakeThumbnailProvider.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/BackgroundWorkDeferral.h"
#include "TavloAppCore/MediaScheduler.h"
#include "TavloStorage/Clips/ClipTesting.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Joins a real clip repository to fake rendering, recognition and power readings, so the tests can
// read back from the library what the scheduler stored and count what it asked the fakes to do.
class MediaLibraryTest : public testing::AppCoreTest {
protected:
    // The scheduler is let go and the main queue drained here, while the library is still open, so
    // no queued work reaches a closed one.
    ~MediaLibraryTest() override
    {
        scheduler.reset();
        main.runUntilIdle();
    }

    // Puts an image through the normal ingest. Different bytes are needed for each call that
    // should give a clip of its own.
    ClipSummary ingestImage(std::string_view bytes)
    {
        const std::vector<PasteboardItemSnapshot> items{PasteboardItemSnapshot{{{"public.png", testing::bytes(bytes)}}}};
        return syncWait(clips->ingest(testing::itemsCopy(items, ContentKind::image))).summary;
    }
    // Reads the clip afresh each time, since a summary kept from ingest does not show later
    // changes. The clip must exist, as the result is dereferenced unchecked.
    ClipDetail detail(const ClipSummary& clip) { return *syncWait(clips->detail(clip.id)); }

    // The library comes before the repository and the scheduler built on it, and so is destroyed
    // after them.
    testing::LibraryFixture library;
    std::shared_ptr<ClipRepository> clips = std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer);
    std::shared_ptr<testing::FakeThumbnailProvider> thumbnails = std::make_shared<testing::FakeThumbnailProvider>();
    std::shared_ptr<testing::FakeTextRecognizer> recognizer = std::make_shared<testing::FakeTextRecognizer>();
    std::shared_ptr<testing::FakeSystemActivityMonitor> activity = std::make_shared<testing::FakeSystemActivityMonitor>();
    std::shared_ptr<MediaScheduler> scheduler = MediaScheduler::make(
        MediaScheduler::Services{
            .clips = clips,
            .thumbnails = thumbnails,
            .recognizer = recognizer,
            .settings = [] { return testing::ready(MediaScheduler::Settings{.ocrEnabled = true, .languages = {"en"}}); },
            .shouldDefer = backgroundWorkDeferral(activity),
        },
        clock, main);
};

TEST_F(MediaLibraryTest, StoresRecognisedTextAndThumbnailsButNothingForAClipMadeSensitiveMeanwhile)
{
    // The blank space around the text is there to be trimmed; the stored text below has none.
    recognizer->setText("\n  Meeting at 10:30  \n");
    const ClipSummary madeSensitive = ingestImage("second image");
    const ClipSummary image = ingestImage("first image");
    // Low power before the clips are offered makes the scheduler put the work off. That opens the
    // gap in which one clip can be marked sensitive.
    activity->setReadings({.lowPowerMode = true});
    run(scheduler->enqueue(madeSensitive));
    run(scheduler->enqueue(image));
    // The scheduler was given the summary from before this change, so it can learn of the new
    // sensitivity only by looking at the library again when the work comes up.
    syncWait(clips->apply(ClipMutation{ClipMutation::SetSensitivity{Sensitivity::sensitive}}, madeSensitive.id));

    activity->setReadings({.lowPowerMode = false});
    // The work put off is tried again after this wait, now that power saving has ended.
    advance(MediaScheduler::backoff);
    // The clip made sensitive was offered first. Waiting for the text of the second one gives the
    // first its turn too, so the checks for its absence below mean something.
    ASSERT_TRUE(runUntil([&] { return detail(image).summary.hasRecognizedText; }));

    EXPECT_EQ(detail(image).recognizedText, "Meeting at 10:30");
    EXPECT_TRUE(detail(image).summary.thumbnailKey);
    EXPECT_FALSE(detail(madeSensitive).summary.thumbnailKey);
    EXPECT_FALSE(detail(madeSensitive).summary.hasRecognizedText);
    // One render and one recognition for two clips: the sensitive image was not even handed to the
    // services, rather than processed and then thrown away.
    EXPECT_EQ(thumbnails->renderCount(), 1);
    EXPECT_EQ(recognizer->callCount(), 1);
}

} // namespace
} // namespace tavlo
