// Commands of the panel that must not stall a frame.
// BM_ReorderPlan plans a drop of 100 clips scattered through a list of 1,000 at its middle;
// BM_StablePartitionBaseline gathers the same clips with std::stable_partition, the least a
// block move costs. Target: p99 within 2 ms.
// BM_OpenWithAppsCached asks the controller for the applications of a file clip it asked about
// before (the desktop's lookup is made once, first, and reported as first_lookup_us); the cached
// answer costs the typed path's existence test and a map lookup. Target: within 50 µs.
#include "DomainFakes/SampleSummaries.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Desktop/GioApplicationWorkspace.h"
#include "Platform/Log/Logger.h"
#include "Platform/UI/LoggingAnnouncer.h"
#include "TavloAppCore/AppModel.h"
#include "TavloPanelUI/OpenWithApp.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/ReorderPlan.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unordered_set>

namespace tavlo {
namespace {

constexpr std::uint32_t listLength = 1000;

std::vector<ClipID> order()
{
    std::vector<ClipID> clips;
    for (std::uint32_t number = 1; number <= listLength; ++number)
        clips.push_back(testing::clip(number));
    return clips;
}

// Every tenth clip, from the 3rd on.
std::vector<ClipID> scattered()
{
    std::vector<ClipID> clips;
    for (std::uint32_t number = 3; number <= listLength; number += 10)
        clips.push_back(testing::clip(number));
    return clips;
}

template <typename Call>
void measureP99(benchmark::State& state, Call call)
{
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        call();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(micros);
    state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
}

void BM_ReorderPlan(benchmark::State& state)
{
    const std::vector<ClipID> list = order();
    const std::vector<ClipID> dragged = scattered();
    measureP99(state, [&] { benchmark::DoNotOptimize(ReorderPlan::moves(dragged, listLength / 2, list)); });
}
BENCHMARK(BM_ReorderPlan)->Unit(benchmark::kMicrosecond);

void BM_StablePartitionBaseline(benchmark::State& state)
{
    const std::vector<ClipID> list = order();
    const std::vector<ClipID> draggedList = scattered();
    const std::unordered_set<ClipID> dragged(draggedList.begin(), draggedList.end());
    measureP99(state, [&] {
        std::vector<ClipID> moved = list;
        std::stable_partition(moved.begin(), moved.end(), [&](const ClipID& clip) { return !dragged.contains(clip); });
        benchmark::DoNotOptimize(moved);
    });
}
BENCHMARK(BM_StablePartitionBaseline)->Unit(benchmark::kMicrosecond);

void BM_OpenWithAppsCached(benchmark::State& state)
{
    ManualExecutor main;
    VirtualClock clock;
    ManualExecutor background;
    const auto app = AppModel::preview(PreviewScenario::empty, AppModel::Runtime{main, clock, background});
    const auto controller = PanelController::make(app, PanelTiming::standard(clock),
                                                  PanelPlatform{.announcer = std::make_shared<ui::LoggingAnnouncer>(),
                                                                .clock = clock,
                                                                .time = nullptr,
                                                                .log = Logger("com.pemtar.Tavlo", "Panel"),
                                                                .main = main,
                                                                .workspace = std::make_shared<GioApplicationWorkspace>()});
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tavlo-open-with-bench.txt";
    { std::ofstream(file) << "words\n"; }
    ClipSummary clip = testing::summary(1, file.string());
    clip.kind = ContentKind::filePath;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(controller->openWithApps(clip));
    state.counters["first_lookup_us"] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state)
        benchmark::DoNotOptimize(controller->openWithApps(clip));
    std::filesystem::remove(file);
}
BENCHMARK(BM_OpenWithAppsCached)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
