// The preview cache on deterministic executors: the caller's work on one, analyses and icons on
// another, so each background job can be counted before it runs.
#include "TavloPreviews/ClipPreviewCache.h"

#include "DescriptorSamples.h"
#include "DomainFakes/SharedBitmaps.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "TavloPreviews/ClipAnalysisSize.h"
#include "TestSupport/PendingTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tavlo {
namespace {

using testing::Pending;
using testing::sampleSummary;
using Analysis = ClipPreviewCache::Analysis;

// The number alone decides the id. Calling this again with the same number and text gives a
// summary that finds the same cache entry, so tests can rebuild a clip when they look it up.
ClipSummary codeClip(std::uint32_t number, std::string text = "let a = 1")
{
    ClipSummary summary = sampleSummary(ContentKind::code, std::move(text));
    summary.id = testing::clip(number);
    return summary;
}

// A zeroed RGBA bitmap with four bytes per pixel and no row padding: a side of 8 gives rows of 32
// bytes and 256 bytes in all.
SharedBitmap image(int side)
{
    return testing::boxed(
        RGBABitmap{side, side, static_cast<std::size_t>(side) * 4, std::vector<std::uint8_t>(static_cast<std::size_t>(side * side) * 4)});
}

// Nothing moves until a test drives one of the two executors. Running the caller alone brings a
// task up to the point where it waits for the background, and the pending count of the other
// executor then tells how many jobs were started.
class ClipPreviewCacheTest : public ::testing::Test {
protected:
    // Caches made here share the fixture's background executor and counters through the captured
    // pointer, so they must not run jobs after the fixture is gone. The byte budget is a parameter
    // so that a test can make it the limit that is reached first.
    std::shared_ptr<ClipPreviewCache> makeCache(std::int64_t analysisBytes = ClipPreviewCache::analysisByteBudget)
    {
        return ClipPreviewCache::make(ClipPreviewCache::Options{
            .analysisCapacity = 512,
            .thumbnailCapacity = 96,
            .analysisBytes = analysisBytes,
            .background = &work,
            .analyser =
                [this](const ClipSummary& summary) {
                    ++analysed;
                    return ClipAnalysis::analyze(summary);
                },
            .iconMaker = [this](const ClipPreviewCache::IconKey& key) -> std::optional<SharedBitmap> {
                // Counted before the failure is decided, so attempts that give no icon are
                // included.
                ++iconsMade;
                if (key.identifier == "missing")
                    return std::nullopt;
                return image(static_cast<int>(key.pixels));
            },
        });
    }

    // Runs the caller's side and the background jobs until the task ends.
    template <typename T> T run(Task<T> task)
    {
        Pending<T> pending(caller, std::move(task));
        // Each side can queue work for the other, so both are drained in rounds, and the order
        // within a round does not matter. A round that ran nothing means the task can make no
        // further progress, and the loop stops instead of spinning forever.
        while (!pending.hasEnded()) {
            const std::size_t ran = caller.runUntilIdle() + work.runUntilIdle();
            if (ran == 0)
                break;
        }
        return pending.result();
    }

    ManualExecutor caller;
    ManualExecutor work;
    std::atomic<int> analysed = 0;
    std::atomic<int> iconsMade = 0;
    // Declared last because its options point at the executor and counters above. Members are
    // destroyed in reverse order, so the fixture lets go of the cache before those are destroyed.
    std::shared_ptr<ClipPreviewCache> cache = makeCache();
};

TEST_F(ClipPreviewCacheTest, AnAnalysisGoesStaleWhenTheClipsSizeOrTextChanges)
{
    const ClipSummary clip = codeClip(1, "let a = 1");
    const Analysis first = run(cache->computeAnalysis(clip));
    ASSERT_TRUE(first && first->code);
    // Shared pointers compare by address, so this and the next check demand the stored object
    // itself, not an equal analysis made anew. The count staying at 1 confirms it.
    EXPECT_EQ(cache->cachedAnalysis(clip), first);
    EXPECT_EQ(run(cache->computeAnalysis(clip)), first);
    EXPECT_EQ(analysed, 1);
    // A descriptor given the cache looks the analysis up itself, and must follow the same
    // staleness rule as the direct lookup.
    EXPECT_EQ(ClipDescriptor(clip, std::nullopt, *cache).analysis(), first.get());

    ClipSummary resized = clip;
    // The text stays as it was, so the size alone has to make the entry stale.
    resized.byteSize += 1;
    ClipSummary edited = clip;
    // Both texts have nine characters, so a check of the size alone would miss this edit.
    edited.previewText = "let b = 2"; // the same size
    for (const ClipSummary& changed : {resized, edited}) {
        SCOPED_TRACE(changed.previewText);
        EXPECT_EQ(cache->cachedAnalysis(changed), nullptr);
        EXPECT_EQ(ClipDescriptor(changed, std::nullopt, *cache).analysis(), nullptr);
    }
    // A new analysis replaces the stale entry, which the old summary then finds stale in turn.
    const Analysis second = run(cache->computeAnalysis(edited));
    EXPECT_EQ(analysed, 2);
    EXPECT_EQ(cache->cachedAnalysis(edited), second);
    EXPECT_EQ(cache->cachedAnalysis(clip), nullptr);
}

TEST_F(ClipPreviewCacheTest, PreparingAnalysesTakesOneBackgroundJobOrNone)
{
    const auto withFacet = [](std::uint32_t number, ContentKind kind, std::optional<FacetKind> facet,
                              Sensitivity sensitivity = Sensitivity::none) {
        // The cases share one text, so what differs in the outcome comes from kind, facet and
        // sensitivity. The separate ids set below keep them from replacing one another's entries.
        ClipSummary summary = sampleSummary(kind, "name,age\nAda,36", facet ? std::optional(Facet{*facet, ""}) : std::nullopt, sensitivity);
        summary.id = testing::clip(number);
        return summary;
    };
    struct Case {
        std::string name;
        ClipSummary summary;
        bool prepared;
    };
    // Code and JSON qualify by kind, whatever their facet. Text and unclassified clips qualify
    // through a facet such as CSV or Markdown, but not YAML. A link does not qualify even with a
    // CSV facet, and sensitivity rules out clips that would otherwise be analysed.
    const std::vector<Case> cases{
        {"text without a facet", withFacet(1, ContentKind::text, std::nullopt), false},
        {"text of YAML", withFacet(2, ContentKind::text, FacetKind::yaml), false},
        {"text of CSV", withFacet(3, ContentKind::text, FacetKind::csv), true},
        {"unclassified Markdown", withFacet(4, ContentKind::other, FacetKind::markdown), true},
        {"code of any facet", withFacet(5, ContentKind::code, FacetKind::email), true},
        {"JSON", withFacet(6, ContentKind::json, std::nullopt), true},
        {"JSON as a one-time code", withFacet(7, ContentKind::json, std::nullopt, Sensitivity::oneTimeCode), false},
        {"sensitive code", withFacet(8, ContentKind::code, std::nullopt, Sensitivity::sensitive), false},
        {"a link of CSV", withFacet(9, ContentKind::link, FacetKind::csv), false},
    };
    std::vector<ClipSummary> summaries;
    for (const Case& item : cases)
        summaries.push_back(item.summary);

    // An empty list must finish on the caller's executor alone, as the background one is not run
    // here.
    const Pending<void> empty(caller, cache->prepareAnalyses({}));
    caller.runUntilIdle();
    EXPECT_TRUE(empty.hasEnded());
    EXPECT_EQ(work.pendingCount(), 0u);

    const Pending<void> preparing(caller, cache->prepareAnalyses(summaries));
    caller.runUntilIdle();
    // Nine summaries, four of them to be analysed, still make one job: the clips are batched and
    // not queued one by one.
    EXPECT_EQ(work.pendingCount(), 1u);
    work.runUntilIdle();
    caller.runUntilIdle();
    ASSERT_TRUE(preparing.hasEnded());
    EXPECT_EQ(analysed, 4);
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(cache->cachedAnalysis(item.summary) != nullptr, item.prepared);
    }

    // Now that every qualifying clip is analysed, no job is started at all.
    const Pending<void> again(caller, cache->prepareAnalyses(summaries));
    caller.runUntilIdle();
    EXPECT_TRUE(again.hasEnded());
    EXPECT_EQ(work.pendingCount(), 0u);
    EXPECT_EQ(analysed, 4);
}

TEST_F(ClipPreviewCacheTest, ConcurrentMissesBothAnalyseAndTheLastStoreWins)
{
    const ClipSummary clip = codeClip(1);
    const Pending<Analysis> first(caller, cache->computeAnalysis(clip));
    const Pending<Analysis> second(caller, cache->computeAnalysis(clip));
    // Both tasks look in the cache before any background job has run, so both miss and each starts
    // its own job. Requests for the same clip are not merged.
    caller.runUntilIdle();
    EXPECT_EQ(work.pendingCount(), 2u);
    work.runUntilIdle();
    caller.runUntilIdle();
    ASSERT_TRUE(first.hasEnded() && second.hasEnded());
    EXPECT_EQ(analysed, 2);
    // The second job's result replaces the first in the store. The first caller still holds the
    // analysis it was given, a different object that stays valid through its shared pointer.
    EXPECT_EQ(cache->cachedAnalysis(clip), second.result());
    EXPECT_NE(first.result(), second.result());
}

TEST_F(ClipPreviewCacheTest, TheStoreKeepsTheMostRecentHalfByCountAndByBytes)
{
    // One clip more than the capacity of 512. The overflow cuts the store to half its capacity,
    // 256 entries, which are clips 258 to 513; hence 257 is the newest one dropped.
    for (std::uint32_t number = 1; number <= 513; ++number)
        run(cache->computeAnalysis(codeClip(number)));
    int kept = 0;
    for (std::uint32_t number = 1; number <= 513; ++number)
        kept += cache->cachedAnalysis(codeClip(number)) != nullptr;
    EXPECT_EQ(kept, 256);
    EXPECT_TRUE(cache->cachedAnalysis(codeClip(513)));
    EXPECT_FALSE(cache->cachedAnalysis(codeClip(257)));
    EXPECT_TRUE(cache->cachedAnalysis(codeClip(258)));

    // A budget of ten analyses' bytes: the eleventh leaves the five most recent.
    const ClipSummary sample = codeClip(1000, testing::repeated("let value = compute(1, 2)\n", 150));
    // The weight of one entry is the analysis's approximate heap size plus the bytes of the
    // preview text. The clips below differ just in their ids, so they all weigh the same.
    const std::int64_t weight = approximateHeapBytes(ClipAnalysis::analyze(sample)) + static_cast<std::int64_t>(sample.previewText.size());
    const std::shared_ptr<ClipPreviewCache> small = makeCache(10 * weight);
    for (std::uint32_t number = 1; number <= 11; ++number) {
        ClipSummary summary = sample;
        summary.id = testing::clip(number);
        run(small->computeAnalysis(summary));
    }
    std::vector<std::uint32_t> remaining;
    for (std::uint32_t number = 1; number <= 11; ++number) {
        ClipSummary summary = sample;
        summary.id = testing::clip(number);
        if (small->cachedAnalysis(summary))
            remaining.push_back(number);
    }
    // The eleventh entry brings the total to 11 weights against a budget of 10, and entries are
    // dropped down to half the budget, 5 weights: clips 7 to 11. Eleven entries are far below the
    // count limit, so bytes alone cause this.
    EXPECT_EQ(remaining, (std::vector<std::uint32_t>{7, 8, 9, 10, 11}));
}

TEST_F(ClipPreviewCacheTest, IconsAreMadeInTheBackgroundAndFailuresAreNotRemembered)
{
    using IconKey = ClipPreviewCache::IconKey;
    // The prefix keeps an application and a file type with the same identifier apart, and the
    // pixel size keeps the sizes apart.
    EXPECT_EQ(IconKey::fileType("pdf", 32).cacheKey(), "type:pdf@32");
    EXPECT_EQ(IconKey::app("org.gnome.Nautilus.desktop", 64).cacheKey(), "app:org.gnome.Nautilus.desktop@64");

    // Asking twice must run the maker twice: a failure leaves no entry, so a later request gets
    // another try.
    EXPECT_FALSE(run(cache->icon(IconKey::app("missing", 32))));
    EXPECT_FALSE(run(cache->icon(IconKey::app("missing", 32))));
    EXPECT_EQ(iconsMade, 2);
    EXPECT_FALSE(cache->cachedIcon(IconKey::app("missing", 32)));

    const std::optional<SharedBitmap> made = run(cache->icon(IconKey::fileType("pdf", 32)));
    ASSERT_TRUE(made);
    EXPECT_EQ(cache->cachedIcon(IconKey::fileType("pdf", 32))->image, made->image);
    EXPECT_EQ(run(cache->icon(IconKey::fileType("pdf", 32)))->image, made->image);
    // Two failed attempts and one success; the repeated request for the same icon was answered
    // from the cache.
    EXPECT_EQ(iconsMade, 3);
    // The same text as an application, or at another size, is another icon.
    EXPECT_FALSE(cache->cachedIcon(IconKey::app("pdf", 32)));
    EXPECT_FALSE(cache->cachedIcon(IconKey::fileType("pdf", 64)));
}

TEST_F(ClipPreviewCacheTest, RemovingAllEmptiesEveryStore)
{
    const ClipSummary clip = codeClip(1);
    run(cache->computeAnalysis(clip));
    // The size is part of the key, so a thumbnail stored for a row is not found when the card size
    // is asked for.
    const ClipPreviewCache::ThumbnailKey rowKey{"ab12", ThumbnailSize::row};
    cache->storeThumbnail(image(8), rowKey);
    run(cache->icon(ClipPreviewCache::IconKey::fileType("pdf", 32)));
    // Shows that the entry was there, so that its absence after the clearing means something.
    ASSERT_TRUE(cache->thumbnail(rowKey));
    EXPECT_FALSE(cache->thumbnail(ClipPreviewCache::ThumbnailKey{"ab12", ThumbnailSize::card}));

    cache->removeAll();
    EXPECT_FALSE(cache->cachedAnalysis(clip));
    EXPECT_FALSE(cache->thumbnail(rowKey));
    EXPECT_FALSE(cache->cachedIcon(ClipPreviewCache::IconKey::fileType("pdf", 32)));
}

// Each store has its own lock: readers, writers and clears on several threads at once (run under
// ThreadSanitizer by `make tsan`).
TEST(ClipPreviewCacheThreadsTest, StoresMayBeUsedFromManyThreadsAtOnce)
{
    const std::shared_ptr<ClipPreviewCache> cache = ClipPreviewCache::make(8, 8);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        // The thread number is captured by value because the loop changes it while earlier threads
        // run. The copied shared pointer keeps the cache alive for as long as a thread uses it.
        threads.emplace_back([cache, thread] {
            for (std::uint32_t round = 0; round < 200; ++round) {
                const ClipSummary clip = codeClip(round % 16);
                cache->cachedAnalysis(clip);
                const ClipPreviewCache::ThumbnailKey key{std::to_string(round % 16), ThumbnailSize::row};
                // The lookup and the store are separate calls, so two threads may both miss and
                // both store. That does no harm here, as the images are alike.
                if (!cache->thumbnail(key))
                    cache->storeThumbnail(image(2), key);
                cache->cachedIcon(ClipPreviewCache::IconKey::fileType("pdf", 16));
                // One thread clears, at rounds 0, 50, 100 and 150, while the others may be in the
                // middle of a lookup or store.
                if (thread == 0 && round % 50 == 0)
                    cache->removeAll();
            }
        });
    }
    // All threads must have ended before the last check, or a late clear could remove the analysis
    // it expects to find.
    for (std::thread& thread : threads)
        thread.join();
    const ClipSummary clip = codeClip(1);
    ManualExecutor caller;
    const Analysis analysis = testing::runToEnd(caller, cache->computeAnalysis(clip));
    EXPECT_EQ(cache->cachedAnalysis(clip), analysis);
}

} // namespace
} // namespace tavlo
