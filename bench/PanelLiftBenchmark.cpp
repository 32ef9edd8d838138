// The Merge and Split Lifts' previews of 64 KB texts, through the panel controller over the preview
// application model, its background work on a thread pool.
// - BM_MergePreview: two clips of 64 KB merged; each iteration steps the separator, as Tab does,
//   until the new preview is stored.
// - BM_SplitPreview: one clip of 64 KB; each iteration steps the split rule until its parts are
//   stored.
// Each reports p50/p95 of the step and "longest_stall_ms", the longest single run of the main
// executor in the whole benchmark (target ≤ 16 ms: the work belongs off the main thread). The
// preview model has no clip store, so the previews are the Lifts' fallbacks over the listed texts.
// - BM_Baseline_TextDiff: the word difference of two 64 KB texts alone, on the calling thread.
// Run it held to two cores: taskset -c 6,7 PanelLiftBenchmark.
#include "BenchSupport.h"
#include "PreviewPanel.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/LiftState.h"
#include "TavloPanelUI/TextDiff.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tavlo {
namespace {

constexpr std::size_t textLength = 64 * 1024;

// Lines of about 64 characters in paragraphs of eight lines and sentences, `textLength` characters
// in all; with `variant` every seventh word differs.
std::string longText(int variant)
{
    std::string text;
    for (int word = 0; text.size() < textLength; ++word) {
        text += (variant != 0 && word % 7 == 0) ? "changed" + std::to_string(variant) : bench::words[static_cast<std::size_t>(word % 16)];
        text += word % 72 == 71 ? ".\n\n" : word % 9 == 8 ? ".\n" : " ";
    }
    text.resize(textLength);
    return text;
}

ClipSummary longClip(std::uint8_t number, std::string text)
{
    UUID::Bytes bytes{};
    bytes[0] = 0x64;
    bytes[15] = number;
    return ClipSummary{.id = ClipID(UUID(bytes)), .kind = ContentKind::text, .title = std::nullopt, .previewText = std::move(text),
                       .primaryFacet = std::nullopt, .sourceApp = std::nullopt, .createdAt = Timestamp(0), .lastUsedAt = Timestamp(0),
                       .copyCount = 1, .isPinned = false, .sensitivity = Sensitivity::none, .byteSize = static_cast<std::int64_t>(textLength),
                       .thumbnailKey = std::nullopt, .expiresAt = std::nullopt, .hasRecognizedText = false, .isLocked = false,
                       .isEdited = false};
}

double millisecondsSince(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// The preview panel with its controller's background work on a pool of its own, and the main
// executor run one task at a time so that each run is timed.
struct LiftPanel : bench::PreviewPanel {
    ThreadPool pool{2};
    double longestStall = 0;

    LiftPanel() { controller = makeController(PanelTiming::standard(clock), &pool); }

    ~LiftPanel()
    {
        controller.reset();
        runUntil([] { return true; });
    }

    void runUntil(const std::function<bool()>& condition)
    {
        while (!condition() || main.pendingCount() > 0) {
            const auto begin = std::chrono::steady_clock::now();
            if (main.runOne())
                longestStall = std::max(longestStall, millisecondsSince(begin));
            else
                std::this_thread::yield();
        }
    }

    // Times `step` until `done`, reporting the percentiles and the longest stall.
    void measure(benchmark::State& state, const std::function<void()>& step, const std::function<bool()>& done)
    {
        std::vector<double> milliseconds;
        for (auto _ : state) {
            const auto begin = std::chrono::steady_clock::now();
            step();
            runUntil(done);
            milliseconds.push_back(millisecondsSince(begin));
        }
        std::ranges::sort(milliseconds);
        state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
        state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
        state.counters["longest_stall_ms"] = longestStall;
    }
};

void BM_MergePreview(benchmark::State& state)
{
    LiftPanel panel;
    const std::vector<ClipSummary> clips{longClip(1, longText(0)), longClip(2, longText(1))};
    panel.app->panel->results.set(clips);
    for (const ClipSummary& clip : clips)
        panel.app->panel->toggleSelection(clip.id);
    panel.controller->openMergeLift();
    panel.runUntil([&] { return panel.controller->lifts.get().mergePreview.has_value(); });
    panel.longestStall = 0;
    std::optional<std::string> shown;
    panel.measure(
        state,
        [&] {
            shown = panel.controller->lifts.get().mergePreview;
            panel.controller->cycleMergeSeparator(true);
        },
        [&] { return panel.controller->lifts.get().mergePreview != shown; });
}
BENCHMARK(BM_MergePreview)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

void BM_SplitPreview(benchmark::State& state)
{
    LiftPanel panel;
    const ClipSummary clip = longClip(3, longText(0));
    panel.app->panel->results.set({clip});
    panel.app->panel->focusClip(clip.id);
    panel.controller->openSplitLift();
    panel.runUntil([&] { return !panel.controller->lifts.get().splitParts.empty(); });
    panel.longestStall = 0;
    std::int64_t rule = 0;
    panel.measure(
        state,
        [&] {
            rule = panel.controller->lifts.get().splitRule;
            panel.controller->cycleSplitRule(true);
        },
        // Every step ends on the main executor; done once it has nothing left to run.
        [&] { return panel.controller->lifts.get().splitRule != rule; });
}
BENCHMARK(BM_SplitPreview)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

void BM_Baseline_TextDiff(benchmark::State& state)
{
    const std::string before = longText(0);
    const std::string after = longText(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextDiff::diff(before, after));
}
BENCHMARK(BM_Baseline_TextDiff)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
