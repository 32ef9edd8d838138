// The thumbnail service on executors the test runs, with the media helper's work done in process
// on the file work's executor: shared reads, caching, generation, purges and memory pressure.
#include "MediaFixtures/InProcessMediaWork.h"
#include "MediaFixtures/MediaFixtures.h"
#include "MediaFixtures/UndrawableContent.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Text/FileURL.h"
#include "TavloDomain/MediaError.h"
#include "TavloMedia/FakeMemoryPressure.h"
#include "TavloMedia/ThumbnailFileStore.h"
#include "TavloMedia/ThumbnailKey.h"
#include "TavloMedia/ThumbnailFiles.h"
#include "TavloMedia/ThumbnailService.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace testing;

// The service never reads the clip a thumbnail is made for.
const ClipID anyClip{UUID()};

// The messages of the media log that are not signposts.
std::vector<std::string> mediaMessages(const CapturedLog& log)
{
    // Entries keep the order in which they were logged, so tests can compare the whole list or
    // look at its front.
    std::vector<std::string> messages;
    for (const LogEntry& entry : log.entries("media")) {
        if (!entry.signpost)
            messages.push_back(entry.message);
    }
    return messages;
}

// Holds a service whose callers and file work run on two separate manual executors. Nothing moves
// until a test runs them, so a test can stop between a request and its file work and look at what
// is queued. The fixture's own store uses the same folder as the service, which lets tests plant
// and inspect files without passing through the service's cache.
class ThumbnailServiceTest : public ::testing::Test {
protected:
    explicit ThumbnailServiceTest(std::int64_t budget = ThumbnailService::standardMemoryBudget)
        : pressure(std::make_shared<FakeMemoryPressure>()), decoding(inProcessDecoding(work)), store(root / "Thumbnails", decoding),
          service(ThumbnailService::make(root / "Thumbnails", budget, ThumbnailService::Options{pressure, {}, decoding}, caller, work))
    {
    }

    // Runs the caller's and the file work's executors until the task has ended.
    template <typename T> T run(const Pending<T>& pending)
    {
        // A task can hop between the two executors, so they are drained in turn until it ends. The
        // limit of 1000 rounds keeps a task that never ends from hanging the test.
        for (int round = 0; round < 1000 && !pending.hasEnded(); ++round) {
            caller.runUntilIdle();
            work.runUntilIdle();
        }
        // Runs what is still queued for the caller after the task has ended, so that later checks
        // see a settled state.
        caller.runUntilIdle();
        return pending.result();
    }
    template <typename T> T run(Task<T> task) { return run(Pending<T>(caller, std::move(task))); }

    ThumbnailService::Statistics statistics() { return run(service->statistics()); }

    // A stored variant of a picture of that size.
    void storeVariant(const std::string& key, ThumbnailSize size, int width, int height)
    {
        // Writes straight through the store, so the service has neither cached the image nor
        // counted a read when the test begins.
        store.write(heicFile(solidBitmap(width, height, Colour{20, 120, 220})), key, size);
    }

    // The order of these members matters, as they are initialised from top to bottom: decoding
    // uses work, the store uses root and decoding, and the service uses nearly all of them. They
    // are destroyed in reverse, so the service lets go of the executors and the folder before they
    // disappear.
    TemporaryDirectory root;
    ManualExecutor caller;
    ManualExecutor work;
    std::shared_ptr<FakeMemoryPressure> pressure;
    std::shared_ptr<MediaDecoding> decoding;
    ThumbnailFileStore store;
    std::shared_ptr<ThumbnailService> service;
};

TEST_F(ThumbnailServiceTest, InvalidKeysAreNeverLookedUp)
{
    storeVariant("ab12", ThumbnailSize::row, 8, 8);
    // Puts a real file under the name the upper-case key would have. Without it, an empty answer
    // for "AB12" could simply mean that there was no file.
    std::filesystem::copy_file(store.fileURL("ab12", ThumbnailSize::row), root / "Thumbnails" / "AB12-row.heic");
    for (const std::string& key : {std::string(), std::string("AB12"), std::string(129, 'a'), std::string("../ab12")}) {
        SCOPED_TRACE(key);
        const Pending<std::optional<SharedBitmap>> read(caller, service->thumbnail(key, ThumbnailSize::row));
        caller.runUntilIdle();
        // This has to be checked before run(read), which would drain the work executor and hide a
        // read that had been queued.
        EXPECT_EQ(work.pendingCount(), 0u); // no file was read
        EXPECT_FALSE(run(read).has_value());
    }
    // 128 characters is the longest key accepted; the loop above showed that 129 are refused.
    const std::string longest(128, 'c');
    storeVariant(longest, ThumbnailSize::card, 8, 8);
    EXPECT_TRUE(run(service->thumbnail(longest, ThumbnailSize::card)).has_value());
}

TEST_F(ThumbnailServiceTest, CallersOfOneVariantShareOneRead)
{
    storeVariant("ab12", ThumbnailSize::card, 40, 30);
    const Pending<std::optional<SharedBitmap>> first(caller, service->thumbnail("ab12", ThumbnailSize::card));
    const Pending<std::optional<SharedBitmap>> second(caller, service->thumbnail("ab12", ThumbnailSize::card));
    const Pending<std::optional<SharedBitmap>> third(caller, service->thumbnail("ab12", ThumbnailSize::card));
    // All three requests reach the service before any file work runs, so the second and third find
    // the first one's read still waiting and join it.
    caller.runUntilIdle();
    EXPECT_EQ(work.pendingCount(), 1u);

    const std::optional<SharedBitmap> image = run(first);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->image->width, 40);
    // Compares pointers, not pixels: the callers hold the very same bitmap, decoded once.
    EXPECT_EQ(run(second)->image, image->image);
    EXPECT_EQ(run(third)->image, image->image);
    const ThumbnailService::Statistics afterRead = statistics();
    EXPECT_EQ(afterRead.diskReadCount, 1);
    EXPECT_EQ(afterRead.cachedImages, 1u);

    // Later requests are hits; a missing variant is none, and is asked of the disk again next time.
    EXPECT_EQ(run(service->thumbnail("ab12", ThumbnailSize::card))->image, image->image);
    EXPECT_FALSE(run(service->thumbnail("ab12", ThumbnailSize::row)).has_value());
    EXPECT_FALSE(run(service->thumbnail("ab12", ThumbnailSize::row)).has_value());
    // The two requests for the missing row variant leave the count at 1, so a read that finds no
    // file is not counted.
    EXPECT_EQ(statistics().diskReadCount, 1);
}

TEST_F(ThumbnailServiceTest, APurgeDuringAReadHandsTheImageOutWithoutCachingIt)
{
    storeVariant("ab12", ThumbnailSize::row, 20, 20);
    const Pending<std::optional<SharedBitmap>> first(caller, service->thumbnail("ab12", ThumbnailSize::row));
    const Pending<std::optional<SharedBitmap>> second(caller, service->thumbnail("ab12", ThumbnailSize::row));
    caller.runUntilIdle();
    ASSERT_EQ(work.pendingCount(), 1u); // the read waits to run

    // The purge is asked for while the read is still queued. The deletion lines up behind it on
    // the same executor, so the read still finds its file.
    const Pending<void> purge(caller, service->removeThumbnails({"ab12"}));
    caller.runUntilIdle();
    run(purge); // the read runs first, then the deletion

    EXPECT_TRUE(run(first).has_value());
    EXPECT_TRUE(run(second).has_value());
    const ThumbnailService::Statistics after = statistics();
    // Both callers got their image, but a read overtaken by a purge is neither counted nor cached.
    // Caching it would keep serving a thumbnail whose file has been deleted.
    EXPECT_EQ(after.diskReadCount, 0);
    EXPECT_EQ(after.cachedImages, 0u);
    EXPECT_FALSE(std::filesystem::exists(store.fileURL("ab12", ThumbnailSize::row)));
}

TEST_F(ThumbnailServiceTest, AHitMakesTheEntryTheMostRecentlyUsed)
{
    storeVariant("aa", ThumbnailSize::row, 10, 10);
    storeVariant("bb", ThumbnailSize::row, 10, 10);
    run(service->thumbnail("aa", ThumbnailSize::row));
    run(service->thumbnail("bb", ThumbnailSize::row));
    run(service->thumbnail("aa", ThumbnailSize::row));
    // Each image is 10 × 10 pixels of 4 bytes, so it costs 400 and the two together 800. The
    // second request for "aa" left "bb" as the least recently used, so "bb" is dropped.
    run(service->trimMemoryCache(400)); // room for one of the two
    EXPECT_EQ(statistics().cachedImages, 1u);

    run(service->thumbnail("aa", ThumbnailSize::row));
    // Still 2 reads, so "aa" came from memory. The request for "bb" then needs a third.
    EXPECT_EQ(statistics().diskReadCount, 2);
    run(service->thumbnail("bb", ThumbnailSize::row));
    EXPECT_EQ(statistics().diskReadCount, 3);
}

TEST_F(ThumbnailServiceTest, TrimmingToANegativeSizeEmptiesTheCacheButKeepsTheBudget)
{
    storeVariant("aa", ThumbnailSize::row, 10, 10);
    run(service->thumbnail("aa", ThumbnailSize::row));
    // A negative size acts like zero for this one trim. It must not become the cache's lasting
    // limit, which would stop later images from being kept.
    run(service->trimMemoryCache(-1));
    const ThumbnailService::Statistics after = statistics();
    EXPECT_EQ(after.cachedImages, 0u);
    EXPECT_EQ(after.costLimit, ThumbnailService::standardMemoryBudget);
}

class SmallBudgetThumbnailServiceTest : public ThumbnailServiceTest {
protected:
    SmallBudgetThumbnailServiceTest() : ThumbnailServiceTest(100) { }
};

TEST_F(SmallBudgetThumbnailServiceTest, AnImageLargerThanTheBudgetIsReturnedButNotCached)
{
    storeVariant("ab12", ThumbnailSize::preview, 5, 10); // 20 bytes per row, 10 rows
    const std::optional<SharedBitmap> image = run(service->thumbnail("ab12", ThumbnailSize::preview));
    ASSERT_TRUE(image);
    // 200 bytes against this fixture's budget of 100: the caller still gets the image, and the
    // cache stays empty.
    EXPECT_EQ(ThumbnailMemoryCache::costOf(*image), 200);
    EXPECT_EQ(statistics().cachedImages, 0u);
}

TEST_F(ThumbnailServiceTest, MemoryPressureEmptiesTheCacheOnceAnImageWasCached)
{
    storeVariant("aa", ThumbnailSize::row, 10, 10);
    // There is no file for "bb", so nothing is cached. Observation of memory pressure begins with
    // the first cached image, not with the first request.
    run(service->thumbnail("bb", ThumbnailSize::row)); // nothing to cache: no source yet
    EXPECT_EQ(pressure->observationCount(), 0);

    run(service->thumbnail("aa", ThumbnailSize::row));
    run(service->thumbnail("aa", ThumbnailSize::row));
    EXPECT_EQ(pressure->observationCount(), 1);
    const std::uint64_t clock = statistics().cacheClock;

    // The notice empties memory only: the clock keeps its value and the file stays on disk, so the
    // image can be read again later.
    pressure->notify();
    caller.runUntilIdle();
    const ThumbnailService::Statistics after = statistics();
    EXPECT_EQ(after.cachedImages, 0u);
    EXPECT_EQ(after.cachedBytes, 0);
    EXPECT_EQ(after.cacheClock, clock);
    EXPECT_TRUE(std::filesystem::exists(store.fileURL("aa", ThumbnailSize::row)));

    storeVariant("cc", ThumbnailSize::row, 10, 10);
    run(service->thumbnail("cc", ThumbnailSize::row));
    EXPECT_EQ(statistics().cacheClock, clock + 1);
    EXPECT_EQ(pressure->observationCount(), 1); // installed once

    // Drops the fixture's reference early, to show that the observation ends with the service and
    // does not outlive it.
    service.reset();
    EXPECT_EQ(pressure->liveObservations(), 0);
}

TEST_F(ThumbnailServiceTest, MakingThumbnailsWritesThreeVariantsAndCachesTheRow)
{
    const Bytes photo = markedPicture(800, 600, ".jpg");
    const std::string key = run(service->makeThumbnail(anyClip, photo, "public.jpeg"));
    EXPECT_EQ(key, ThumbnailKey::ofData(photo));
    EXPECT_EQ(store.storedKeys(), std::set<std::string>{key});
    // These reads go through the fixture's store and bypass the service, so they do not add to the
    // service's read count checked below.
    EXPECT_EQ(run(store.read(key, ThumbnailSize::preview))->image->width, 800);
    EXPECT_EQ(run(store.read(key, ThumbnailSize::card))->image->width, 392);
    const ThumbnailService::Statistics after = statistics();
    EXPECT_EQ(after.cachedImages, 1u);
    EXPECT_EQ(run(service->thumbnail(key, ThumbnailSize::row))->image->width, 75);
    // Still no disk read: the row variant was cached while it was made, and the request above was
    // answered from memory.
    EXPECT_EQ(statistics().diskReadCount, 0);
}

TEST_F(ThumbnailServiceTest, ExistingVariantsAreNotMadeAgain)
{
    const Bytes photo = markedPicture(300, 200, ".png");
    const std::string key = ThumbnailKey::ofData(photo);
    std::filesystem::create_directories(store.directory());
    // Three bytes are no picture, so any variant made again would visibly replace them. That they
    // survive shows that a variant counts as existing by its file's presence, not by its content.
    for (const ThumbnailSize size : thumbnailVariantOrder)
        writeFile(store.fileURL(key, size), Bytes{1, 2, 3});

    EXPECT_EQ(run(service->makeThumbnail(anyClip, photo, "public.png")), key);
    for (const ThumbnailSize size : thumbnailVariantOrder)
        EXPECT_EQ(readFile(store.fileURL(key, size)), (Bytes{1, 2, 3}));
    EXPECT_EQ(statistics().cachedImages, 0u);

    // With the row file gone, all three are made again and the row is cached.
    std::filesystem::remove(store.fileURL(key, ThumbnailSize::row));
    EXPECT_EQ(run(service->makeThumbnail(anyClip, photo, "public.png")), key);
    // Reading decodes the files, so this also proves that the placeholder bytes of the two
    // variants that were still there have been replaced.
    for (const ThumbnailSize size : thumbnailVariantOrder)
        EXPECT_TRUE(run(store.read(key, size)).has_value());
    EXPECT_EQ(statistics().cachedImages, 1u);
}

TEST_F(ThumbnailServiceTest, ContentThatCannotBeDrawnFailsLeavingNothingBehind)
{
    const CapturedLog log;
    const std::vector<UndrawableContent> cases = undrawableContent();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        try {
            run(service->makeThumbnail(anyClip, each.data, each.type));
            ADD_FAILURE() << "made";
        } catch (const MediaError& error) {
            EXPECT_EQ(error.errorCase(), each.expected);
        }
    }
    // The store's folder was not even created, so a failure leaves no empty directory or partial
    // variant.
    EXPECT_FALSE(std::filesystem::exists(store.directory()));
    EXPECT_EQ(statistics().cachedImages, 0u);
    // One message for each failed case. The first case is plain text, hence unsupportedType at the
    // front.
    EXPECT_EQ(mediaMessages(log).size(), cases.size());
    EXPECT_EQ(mediaMessages(log).front(), "Thumbnail generation failed: unsupportedType");
}

TEST_F(ThumbnailServiceTest, AFileThatIsNotThereFailsAndSaysSo)
{
    const CapturedLog log;
    for (const URL& url : {*URL::parse("https://example.com/photo.jpg"), FileURL::fromPath(root / "gone.jpg", false)}) {
        SCOPED_TRACE(url.text());
        try {
            // run() rethrows the task's error here, so the line after it is reached only if a
            // thumbnail was made.
            run(service->makeFileThumbnail(anyClip, url));
            ADD_FAILURE() << "made";
        } catch (const MediaError& error) {
            EXPECT_EQ(error.errorCase(), MediaError::Case::fileUnavailable);
        }
    }
    EXPECT_EQ(mediaMessages(log),
              (std::vector<std::string>{"Thumbnail generation failed: fileUnavailable", "Thumbnail generation failed: fileUnavailable"}));
    // Each attempt must close the signpost interval it opened, even when it fails: two attempts,
    // two begins and two ends.
    int begun = 0;
    int ended = 0;
    for (const LogEntry& entry : log.entries("media")) {
        if (entry.signpost && entry.signpost->name == "Thumbnail")
            (entry.signpost->phase == SignpostPhase::begin ? begun : ended) += 1;
    }
    EXPECT_EQ(begun, 2);
    EXPECT_EQ(ended, 2);
}

TEST_F(ThumbnailServiceTest, AFileIsNamedByItsKeyThroughAnyLink)
{
    writeFile(root / "photo.png", markedPicture(200, 100, ".png"));
    // A key is built from the resolved path, so the link and the file itself lead to one key and
    // one set of variants.
    std::filesystem::create_symlink(root / "photo.png", root / "link.png");
    const std::string key = run(service->makeFileThumbnail(anyClip, FileURL::fromPath(root / "photo.png", false)));
    EXPECT_EQ(run(service->makeFileThumbnail(anyClip, FileURL::fromPath(root / "link.png", false))), key);
    EXPECT_EQ(run(store.read(key, ThumbnailSize::preview))->image->width, 200);
}

TEST_F(ThumbnailServiceTest, PruningKeepsOnlyTheKeysInUse)
{
    for (const char* key : {"aa", "bb", "cc"})
        storeVariant(key, ThumbnailSize::row, 4, 4);
    // "bb" now has two files, which lets the counts below tell keys from files: four files, but
    // three keys.
    storeVariant("bb", ThumbnailSize::card, 4, 4);
    EXPECT_EQ(run(service->pruneThumbnails({"aa", "bb", "cc"})), 0);
    EXPECT_EQ(store.storedKeys().size(), 3u);

    run(service->thumbnail("bb", ThumbnailSize::row));
    // Returns the number of keys removed. "bb" and "cc" go, which makes 2, although three files
    // are deleted.
    EXPECT_EQ(run(service->pruneThumbnails({"aa"})), 2);
    EXPECT_EQ(store.storedKeys(), std::set<std::string>{"aa"});
    // The row of "bb" was cached just before, so pruning has to clear memory as well as the disk.
    EXPECT_EQ(statistics().cachedImages, 0u);

    // An empty set means that no key is in use, so the last one, "aa", is removed too.
    EXPECT_EQ(run(service->pruneThumbnails({})), 1);
    EXPECT_TRUE(store.storedKeys().empty());
    // Keys without files, invalid keys and a folder that is gone are no failure.
    run(service->removeThumbnails({"dd", "../aa", ""}));
    std::filesystem::remove_all(store.directory());
    EXPECT_EQ(run(service->pruneThumbnails({})), 0);
}

} // namespace
} // namespace tavlo
