// The clip presentation model as the panel uses it for a page of 60 rows, and the memory a full
// analysis store holds.
//
// BM_DescriptorPage builds, for 60 summaries of mixed kinds (the clips of the previews' tests, one
// of every kind a descriptor has, cycled), each descriptor from the preview cache (one lookup,
// the analysable ones analysed beforehand) and asks it for its title, secondary line and spoken
// label (goal: 2 ms a page). Baseline in the same run: BM_CopySummariesBaseline copies the page.
//
// BM_AnalysisStoreSize fills a cache of the default capacities with 512 analyses (Arg 0: code clips
// of 4 KB; Arg 1: the worst JSON the analysis meets, 4,096 characters nested 128 deep) and reports
// the heap bytes the store then holds and how many analyses it kept; the second Arg is 1 for the
// default byte budget, 0 for a store bounded by its count alone (goal: 150 MB for a full store).
// Run held to one core (taskset -c 2 ClipDescriptorBenchmark) and read the medians.
#include "TavloPreviews/DescriptorSamples.h"
#include "HeapCounting.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloPreviews/ClipPreviewCache.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace tavlo {
namespace {

constexpr std::size_t pageSize = 60;
constexpr std::uint32_t storeSize = 512;

std::vector<ClipSummary> mixedPage()
{
    const std::vector<testing::DescriptorSample>& samples = testing::descriptorSamples();
    std::vector<ClipSummary> page;
    for (std::size_t index = 0; index < pageSize; ++index) {
        ClipSummary summary = samples[index % samples.size()].summary;
        summary.id = testing::clip(static_cast<std::uint32_t>(index + 1));
        page.push_back(std::move(summary));
    }
    return page;
}

// Runs a task of the cache to its end on this thread. The cache's background executor is the one
// the task runs on, so its work runs inline.
void runOn(ManualExecutor& executor, Task<void> task)
{
    TaskHandle handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
}

Task<void> analysedOneByOne(std::shared_ptr<ClipPreviewCache> cache, std::shared_ptr<const std::vector<ClipSummary>> clips)
{
    for (const ClipSummary& clip : *clips)
        co_await cache->computeAnalysis(clip);
}

void BM_DescriptorPage(benchmark::State& state)
{
    ManualExecutor background;
    const auto cache = ClipPreviewCache::make(ClipPreviewCache::Options{.background = &background});
    const std::vector<ClipSummary> page = mixedPage();
    runOn(background, cache->prepareAnalyses(page));
    const Locale locale("en_US");
    for (auto _ : state) {
        for (const ClipSummary& summary : page) {
            const ClipDescriptor descriptor(summary, std::nullopt, *cache);
            benchmark::DoNotOptimize(descriptor.title(locale));
            benchmark::DoNotOptimize(descriptor.subtitle(locale, testing::sampleNow));
            benchmark::DoNotOptimize(descriptor.accessibilityLabel(locale, testing::sampleNow));
        }
    }
    state.counters["clips"] = static_cast<double>(page.size());
}

void BM_CopySummariesBaseline(benchmark::State& state)
{
    const std::vector<ClipSummary> page = mixedPage();
    for (auto _ : state) {
        std::vector<ClipSummary> copy = page;
        benchmark::DoNotOptimize(copy);
    }
}

ClipSummary storedClip(std::uint32_t number, ContentKind kind, std::optional<Facet> facet, std::string text)
{
    ClipSummary summary = testing::summary(number, std::move(text));
    summary.kind = kind;
    summary.primaryFacet = std::move(facet);
    summary.byteSize = static_cast<std::int64_t>(summary.previewText.size());
    return summary;
}

std::string codeOf4KB()
{
    std::string code;
    for (int line = 0; code.size() < 4000; ++line)
        code += "    total_" + std::to_string(line) + " = compute(values[" + std::to_string(line) + "], \"label\")  # step\n";
    return code;
}

std::string deepestJSON()
{
    std::string json = std::string(128, '[') + "0";
    while (json.size() + 2 + 128 <= 4096)
        json += ",0";
    return json + std::string(128, ']');
}

void BM_AnalysisStoreSize(benchmark::State& state)
{
    const bool isJSON = state.range(0) == 1;
    const bool isByteBounded = state.range(1) == 1;
    const std::string text = isJSON ? deepestJSON() : codeOf4KB();
    auto clips = std::make_shared<std::vector<ClipSummary>>();
    for (std::uint32_t number = 1; number <= storeSize; ++number)
        clips->push_back(isJSON ? storedClip(number, ContentKind::json, std::nullopt, text)
                                : storedClip(number, ContentKind::code, Facet{FacetKind::codeLanguage, "python"}, text));
    std::int64_t bytes = 0;
    int kept = 0;
    for (auto _ : state) {
        ManualExecutor executor;
        bench::startCountingHeap();
        const auto cache = ClipPreviewCache::make(ClipPreviewCache::Options{
            .analysisBytes = isByteBounded ? ClipPreviewCache::analysisByteBudget : std::numeric_limits<std::int64_t>::max(),
            .background = &executor,
        });
        runOn(executor, analysedOneByOne(cache, clips));
        bytes = bench::stopCountingHeap();
        kept = 0;
        for (const ClipSummary& clip : *clips)
            kept += cache->cachedAnalysis(clip) != nullptr;
    }
    state.counters["resident_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["analyses_kept"] = kept;
    state.counters["text_bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_DescriptorPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopySummariesBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalysisStoreSize)->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
