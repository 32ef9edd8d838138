/*
 * Runs a MediaScheduler over fake ports on virtual time and checks which clips get a thumbnail or
 * recognised text, and when. A test puts clips in the fake store, offers their summaries through
 * enqueue, then reads the outcome from the store, the fakes' call counts and the captured log.
 * Low-power mode, switched on the shared activity fake, holds offers back, and advancing the clock
 * lets the scheduler look again. Failures, overruns, stopping and a full queue are covered the
 * same way.
 */
#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeTextRecognizer.h"
#include "DomainFakes/FakeThumbnailProvider.h"
#include "DomainFakes/SampleSummaries.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/BackgroundWorkDeferral.h"
#include "TavloAppCore/MediaScheduler.h"
#include "TavloDomain/MediaError.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::summary;

const std::vector<std::uint8_t> pngBytes{0x89, 'P', 'N', 'G'};

ClipSummary clipOf(std::uint32_t number, ContentKind kind)
{
    ClipSummary clip = summary(number);
    clip.kind = kind;
    return clip;
}

class MediaSchedulerTest : public testing::AppCoreTest {
protected:
    // Members are destroyed only after this body, so releasing the scheduler and draining the main
    // queue here lets leftover work finish while the fakes and `settings`, which the scheduler
    // reads through `this`, still exist.
    ~MediaSchedulerTest() override
    {
        scheduler.reset();
        main.runUntilIdle();
    }

    // An image in the store with one PNG representation.
    ClipSummary storedImage(std::uint32_t number)
    {
        const ClipSummary image = clipOf(number, ContentKind::image);
        store->add(image);
        store->setContent(image.id, {{"public.png", pngBytes}});
        return image;
    }
    // Reads the clip back from the store, because the summary a test holds does not change when
    // the scheduler stores something. Throws if the store no longer has the clip.
    ClipSummary current(const ClipSummary& clip) { return run(store->summaries({clip.id})).at(0); }
    void offer(const ClipSummary& clip) { run(scheduler->enqueue(clip)); }
    void setLowPower(bool on) { activity->setReadings({.lowPowerMode = on}); }

    std::shared_ptr<testing::FakeClipStore> store = std::make_shared<testing::FakeClipStore>();
    std::shared_ptr<testing::FakeThumbnailProvider> thumbnails = std::make_shared<testing::FakeThumbnailProvider>();
    std::shared_ptr<testing::FakeTextRecognizer> recognizer = std::make_shared<testing::FakeTextRecognizer>();
    std::shared_ptr<testing::FakeSystemActivityMonitor> activity = std::make_shared<testing::FakeSystemActivityMonitor>();
    // Read through the callback below each time the scheduler asks, so a test can change it after
    // the scheduler has been made.
    MediaScheduler::Settings settings{true, {"en", "tr"}};
    // Declared last because its initialiser copies the fakes above; members are initialised in
    // declaration order, and an earlier place would hand over null pointers.
    std::shared_ptr<MediaScheduler> scheduler = MediaScheduler::make(
        MediaScheduler::Services{
            .clips = store,
            .thumbnails = thumbnails,
            .recognizer = recognizer,
            .settings = [this] { return testing::ready(settings); },
            .shouldDefer = backgroundWorkDeferral(activity),
        },
        clock, main);
};

// Of the six clips, 1 needs a thumbnail and text, 2 only text, 4 only a thumbnail, and 3, 5 and 6
// need nothing. That makes two recognitions (1 and 2) and two renders (1 and 4).
TEST_F(MediaSchedulerTest, EachClipGetsTheWorkItsKindStillLacks)
{
    recognizer->setText("Invoice 42");
    const ClipSummary fresh = storedImage(1);
    ClipSummary thumbnailed = storedImage(2);
    thumbnailed.thumbnailKey = "drawn";
    // The store gets the key as well, so the later check that it is still "drawn" shows that
    // nothing rendered over it.
    run(store->setThumbnailKey("drawn", thumbnailed.id));
    ClipSummary finished = storedImage(3);
    // Only the offered summary says the work is done; the stored copy still lacks both. The counts
    // below therefore hold only if the scheduler goes by the summary it is offered. The sensitive
    // clip works the same way.
    finished.thumbnailKey = "drawn";
    finished.hasRecognizedText = true;
    const ClipSummary pdf = clipOf(4, ContentKind::pdf);
    store->add(pdf);
    store->setContent(pdf.id, {{"com.adobe.pdf", {'%', 'P', 'D', 'F'}}});
    ClipSummary secret = storedImage(5);
    secret.sensitivity = Sensitivity::sensitive;
    const ClipSummary text = clipOf(6, ContentKind::text);
    store->add(text);

    for (const ClipSummary& clip : {fresh, thumbnailed, finished, pdf, secret, text})
        offer(clip);

    EXPECT_TRUE(current(fresh).thumbnailKey);
    EXPECT_EQ(store->recognizedText(fresh.id), "Invoice 42");
    EXPECT_EQ(store->recognizedText(thumbnailed.id), "Invoice 42");
    EXPECT_EQ(current(thumbnailed).thumbnailKey, "drawn");
    EXPECT_TRUE(current(pdf).thumbnailKey);
    // A PDF gets a thumbnail but is not sent to recognition, although it has no text either.
    EXPECT_FALSE(current(pdf).hasRecognizedText);
    EXPECT_FALSE(current(secret).thumbnailKey);
    EXPECT_EQ(recognizer->callCount(), 2);
    EXPECT_EQ(recognizer->languages().at(0), (std::vector<std::string>{"en", "tr"}));
    EXPECT_EQ(thumbnails->renderCount(), 2);
}

TEST_F(MediaSchedulerTest, RecognitionOutcomesAreStoredAsTheStoreExpects)
{
    struct Case {
        const char* name;
        bool ocrEnabled;
        std::string recognized;
        std::string type;
        bool hasText;
        std::optional<std::string> stored;
        // Calls expected for this row alone; the recogniser's own count runs on across rows.
        int recognitions;
    };
    const std::vector<Case> cases{
        {"text found, trimmed", true, "  Total: 12 \n\n", "public.png", true, "Total: 12", 1},
        {"only blanks found", true, " \n\t\n ", "public.png", false, std::nullopt, 1},
        {"recognition off", false, "Total", "public.png", false, std::nullopt, 0},
        {"no image representation", true, "Total", "public.utf8-plain-text", false, std::nullopt, 0},
    };
    testing::CapturedLog log;
    // Each row takes a new clip, starting at 101, so an outcome remembered for one row cannot
    // decide the next.
    std::uint32_t number = 100;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        settings.ocrEnabled = row.ocrEnabled;
        recognizer->setText(row.recognized);
        const int before = recognizer->callCount();
        const ClipSummary image = clipOf(++number, ContentKind::image);
        store->add(image);
        store->setContent(image.id, {{row.type, pngBytes}});

        offer(image);
        EXPECT_EQ(current(image).hasRecognizedText, row.hasText);
        // Surrounding blanks are cut before storing, so "  Total: 12 \n\n" becomes "Total: 12".
        // Text made of blanks alone leaves nothing, and the store then reports no text instead of
        // an empty string.
        EXPECT_EQ(store->recognizedText(image.id), row.stored);
        EXPECT_EQ(recognizer->callCount() - before, row.recognitions);
    }
    // Finding no text, having recognition off and lacking an image are ordinary outcomes, so none
    // of them may be logged.
    EXPECT_TRUE(log.messages("media").empty());
}

// The update that stores an empty outcome offers the clip again, still without recognised text:
// recognising it again would never end.
TEST_F(MediaSchedulerTest, AnImageWithoutTextIsRecognisedOnceUntilItIsSealed)
{
    recognizer->setText("   ");
    const ClipSummary image = storedImage(1);
    offer(image);
    ASSERT_EQ(recognizer->callCount(), 1);
    ASSERT_FALSE(current(image).hasRecognizedText);

    // The stored summary still says there is no text, so only the scheduler's own memory of the
    // clip keeps the count at 1.
    offer(current(image));
    offer(current(image));
    EXPECT_EQ(recognizer->callCount(), 1);

    // Sealed in the offered copy only. Offering it causes no recognition but makes the scheduler
    // forget the earlier outcome, so the next offer of the unsealed stored copy is recognised
    // again and the count goes from 1 to 2.
    ClipSummary sealed = current(image);
    sealed.sensitivity = Sensitivity::sensitive;
    offer(sealed);
    recognizer->setText("Receipt");
    offer(current(image));
    EXPECT_EQ(recognizer->callCount(), 2);
    EXPECT_EQ(store->recognizedText(image.id), "Receipt");
}

TEST_F(MediaSchedulerTest, AFailedRecognitionIsLoggedAndTheNextClipStillWorked)
{
    testing::CapturedLog log;
    // Holding both offers back leaves time to set the failure before either clip is worked.
    setLowPower(true);
    const ClipSummary failing = storedImage(1);
    const ClipSummary next = storedImage(2);
    offer(failing);
    offer(next);
    recognizer->setFailure(std::make_exception_ptr(MediaError(MediaError::Case::undecodableImage)));
    setLowPower(false);
    // Leaving low-power mode does not wake the worker at once: it looks again when its 60 s wait
    // is over, so nothing has run at 59 s and both clips have run at 60 s.
    advance(Duration::seconds(59));
    EXPECT_EQ(recognizer->callCount(), 0);
    advance(Duration::seconds(1));

    // The second call proves that the first exception did not end the worker. The failure stays
    // set, hence two log lines, which carry the error's type and nothing of the clip.
    EXPECT_EQ(recognizer->callCount(), 2);
    EXPECT_FALSE(current(failing).hasRecognizedText);
    EXPECT_EQ(log.messages("media"), (std::vector<std::string>{"OCR failed: tavlo::MediaError", "OCR failed: tavlo::MediaError"}));
}

TEST_F(MediaSchedulerTest, OffersWaitOutPowerSavingAndAClipIsQueuedOnce)
{
    setLowPower(true);
    const ClipSummary image = storedImage(1);
    offer(image);
    offer(image);
    // Two full waits of 60 s pass, and the clip stays queued through both.
    advance(Duration::seconds(120));
    EXPECT_EQ(recognizer->callCount(), 0);

    setLowPower(false);
    advance(Duration::seconds(60));
    // Offered twice while waiting, yet worked once: a clip already in the queue is not added
    // again.
    EXPECT_EQ(recognizer->callCount(), 1);

    // The worker ended with the queue; the next offer starts another.
    offer(storedImage(2));
    EXPECT_EQ(recognizer->callCount(), 2);
}

TEST_F(MediaSchedulerTest, ARecognitionPastItsLimitIsCancelledLoggedAndStoresNothing)
{
    testing::CapturedLog log;
    recognizer->setText("Found");
    // Keeps recognitions unfinished until release(), so that the time limit can run out.
    recognizer->hold();
    const ClipSummary slow = storedImage(1);
    offer(slow);
    ASSERT_EQ(recognizer->callCount(), 1);
    advance(Duration::seconds(59));
    EXPECT_TRUE(log.messages("media").empty());

    // Queued behind the held job. When the limit ends that job at 60 s, the worker moves on to
    // this clip, which brings the call count to 2.
    const ClipSummary next = storedImage(2);
    offer(next);
    advance(Duration::seconds(1));
    EXPECT_EQ(log.messages("media"), std::vector<std::string>{"Text recognition of a clip took longer than 60 s and was cancelled"});
    EXPECT_EQ(recognizer->callCount(), 2);

    // Both recognitions may finish now, but only the one still within its limit may store its
    // text.
    recognizer->release();
    main.runUntilIdle();
    EXPECT_FALSE(current(slow).hasRecognizedText);
    EXPECT_TRUE(current(next).hasRecognizedText);
}

TEST_F(MediaSchedulerTest, StoppingCancelsTheJobUnderWayAndEmptiesTheQueue)
{
    recognizer->setText("Found");
    recognizer->hold();
    const ClipSummary working = storedImage(1);
    const ClipSummary waiting = storedImage(2);
    offer(working);
    offer(waiting);
    run(scheduler->stop());
    recognizer->release();
    main.runUntilIdle();
    // Long enough for a 60 s wait or time limit left over from before the stop to show itself.
    advance(Duration::seconds(120));

    EXPECT_EQ(recognizer->callCount(), 1);
    EXPECT_FALSE(current(working).hasRecognizedText);
    EXPECT_FALSE(current(waiting).hasRecognizedText);
    EXPECT_EQ(thumbnails->renderCount(), 1); // the waiting clip was never worked

    // Stopping is not final: a later offer starts work again, even for a clip that was thrown out
    // of the queue.
    offer(waiting);
    EXPECT_TRUE(current(waiting).hasRecognizedText);
}

TEST_F(MediaSchedulerTest, AFullQueueDropsFurtherOffersAndSaysSoOnce)
{
    testing::CapturedLog log;
    recognizer->setText("Found");
    setLowPower(true);
    // Goes two clips past the limit, so a message for each dropped offer would show up as two
    // lines.
    for (std::uint32_t number = 1; number <= MediaScheduler::pendingLimit + 2; ++number)
        run(scheduler->enqueue(clipOf(number, ContentKind::image)));
    EXPECT_EQ(log.messages("media"),
              std::vector<std::string>{"Media queue is full (10000 clips); later clips wait until they are offered again"});

    // The queued clips are gone from the store, so each is skipped; the one that was dropped is
    // worked once it is offered again.
    setLowPower(false);
    advance(Duration::seconds(60));
    // The first number that no longer fitted. The queue has drained by now, so this offer finds
    // room.
    const ClipSummary dropped = storedImage(MediaScheduler::pendingLimit + 1);
    offer(dropped);
    EXPECT_TRUE(current(dropped).hasRecognizedText);
}

} // namespace
} // namespace tavlo
