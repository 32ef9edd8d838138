// The panel's string catalogue: a cached text without arguments (BM_CachedText, a hit after the
// first call), a text resolved anew with one count (BM_UncachedCountText, "panel.footer.clips"),
// and a region name (BM_RegionName, a text of the "PanelDetails" table, never cached), all under
// en_US against the shipped bundle. BM_MapFindBaseline looks the same cache key up in a
// std::unordered_map<std::string, std::string> and copies the text, the least a hit must do.
// BM_PreviewsCachedText is a hit of the previews' catalogue ("previews.meta.image"), beside the
// panel's hit as its baseline.
// Targets: a hit within 300 ns, an uncached call within 3 µs. Run it held to one core
// (taskset -c 2 StringCatalogueBenchmark) and read the medians.
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPreviews/PreviewsStrings.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

namespace tavlo {
namespace {

const Locale english("en_US");

void BM_MapFindBaseline(benchmark::State& state)
{
    std::unordered_map<std::string, std::string> texts;
    for (int index = 0; index < 400; ++index)
        texts.emplace("panel.key" + std::to_string(index) + "|en_US", "Text " + std::to_string(index));
    texts.emplace("panel.action.pasteAll|en_US", "Paste All");
    for (auto _ : state) {
        const std::string key = std::string("panel.action.pasteAll") + "|" + english.identifier();
        std::string text = texts.find(key)->second;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_MapFindBaseline)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CachedText(benchmark::State& state)
{
    PanelUIStrings::actionPasteAll(english);
    for (auto _ : state) {
        std::string text = PanelUIStrings::actionPasteAll(english);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_CachedText)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PreviewsCachedText(benchmark::State& state)
{
    PreviewsStrings::metaImage(english);
    for (auto _ : state) {
        std::string text = PreviewsStrings::metaImage(english);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_PreviewsCachedText)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UncachedCountText(benchmark::State& state)
{
    std::int64_t count = 0;
    for (auto _ : state) {
        std::string text = PanelUIStrings::footerClips(++count % 1000, english);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_UncachedCountText)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RegionName(benchmark::State& state)
{
    for (auto _ : state) {
        std::string text = PanelUIStrings::regionName(PanelRegion::clipArea, english);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RegionName)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
