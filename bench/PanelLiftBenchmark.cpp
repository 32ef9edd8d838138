// The Merge and Split Lifts' previews of 64 KB texts, through the panel controller.
// - BM_MergePreview: two clips of 64 KB merged; each iteration steps the separator, as Tab does,
//   until the new preview is stored.
// - BM_SplitPreview: one clip of 64 KB; each iteration steps the split rule until its parts are
//   stored.
// Both run over the preview model, which has no clip store, so the previews are the Lifts'
// fallbacks over the listed texts. BM_MergePreviewOverLibrary and BM_SplitPreviewOverLibrary take
// the same steps over the application model on a copy of the cached library of 1,000,000 clips,
// with the 64 KB clips added and the real transform engine: the previews read the clips from the
// store as the application's do.
// Each reports p50/p95 of the step and "longest_stall_ms", the longest single run of the main
// executor in the whole benchmark (target ≤ 16 ms: the work belongs off the main thread).
// - BM_Baseline_TextDiff: the word difference of two 64 KB texts alone, on the calling thread.
// Run it held to two cores: taskset -c 6,7 PanelLiftBenchmark.
#include "BenchSupport.h"
#include "LibraryModel.h"
#include "PreviewPanel.h"

#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Database/Connection.h"
#include "TavloAppCore/AppEnvironment.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/TextDiff.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"
#include "TavloTransforms/TransformEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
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
    return ClipSummary{.id = ClipID(UUID(bytes)),
                       .kind = ContentKind::text,
                       .title = std::nullopt,
                       .previewText = std::move(text),
                       .primaryFacet = std::nullopt,
                       .sourceApp = std::nullopt,
                       .createdAt = Timestamp(0),
                       .lastUsedAt = Timestamp(0),
                       .copyCount = 1,
                       .isPinned = false,
                       .sensitivity = Sensitivity::none,
                       .byteSize = static_cast<std::int64_t>(textLength),
                       .thumbnailKey = std::nullopt,
                       .expiresAt = std::nullopt,
                       .hasRecognizedText = false,
                       .isLocked = false,
                       .isEdited = false};
}

double millisecondsSince(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// A main executor run one task at a time, so that each run is timed.
struct TimedMain {
    ManualExecutor& main;
    double longestStall = 0;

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

// The preview panel listing two 64 KB clips, with its controller's background work on a pool of
// its own.
struct ListedPanel : bench::PreviewPanel {
    ThreadPool pool{2};
    TimedMain loop{main};

    ListedPanel()
    {
        controller = makeController(PanelTiming::standard(clock), &pool);
        app->panel->results.set({longClip(1, longText(0)), longClip(2, longText(1))});
    }

    ~ListedPanel()
    {
        controller.reset();
        loop.runUntil([] { return true; });
    }

    std::vector<ClipID> longClips() const { return {longClip(1, {}).id, longClip(2, {}).id}; }
};

// The application model over the 1M library's copy with two 64 KB clips added as its newest, the
// real transform engine, and the panel opened on its first page.
struct LibraryPanel {
    static constexpr std::int64_t clipCount = 1'000'000;

    LibraryPanel()
    {
        addLongClips();
        AppEnvironment environment = library.environment();
        environment.transforms = std::make_shared<TransformEngine>(LinkCleaningRules::bundled());
        app = bench::makeLibraryModel(std::move(environment), runner.main, runner.runtime());
        controller = PanelController::make(app, PanelTiming::standard(SystemContinuousClock::shared()),
                                           PanelPlatform{.announcer = std::make_shared<ui::ScreenReaderAnnouncer>(),
                                                         .clock = SystemContinuousClock::shared(),
                                                         .time = library.time,
                                                         .log = Logger("com.pemtar.Tavlo", "Panel"),
                                                         .main = runner.main,
                                                         .background = &runner.pool});
        controller->panelWillShow();
        app->panel->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        loop.runUntil([&] { return !app->panel->isSearching.get() && app->panel->results.get().size() >= 2; });
    }

    ~LibraryPanel()
    {
        controller.reset();
        bench::releaseLibraryModel(app, runner.main);
    }

    std::vector<ClipID> longClips() const
    {
        const std::vector<ClipSummary> results = app->panel->results.get();
        return {results[0].id, results[1].id};
    }

    // Once per run: the library copy is shared by every benchmark of the run.
    void addLongClips()
    {
        static bool added = false;
        if (std::exchange(added, true))
            return;
        const BlobStore blobs(library.folder.path() / "Blobs");
        const Timestamp now = library.time->now();
        library.database->writer().blockingWrite([&](Connection& connection) {
            for (int variant = 0; variant < 2; ++variant)
                bench::insertTextClip(connection, blobs, longText(variant), now.advanced(Duration::milliseconds(variant)),
                                      clipCount + 1 + variant);
            connection.execute("UPDATE meta SET value = ? WHERE key = 'recency_seq_high_water'", std::to_string(clipCount + 2));
        });
    }

    bench::OpenLibrary& library = bench::OpenLibrary::of(clipCount);
    bench::ModelRunner& runner = bench::ModelRunner::shared();
    TimedMain loop{runner.main};
    std::shared_ptr<AppModel> app;
    std::shared_ptr<PanelController> controller;
};

template <typename Panel> void mergePreview(benchmark::State& state)
{
    Panel panel;
    for (const ClipID& clip : panel.longClips())
        panel.app->panel->toggleSelection(clip);
    panel.controller->lifts().openMergeLift();
    // Read in place: a copy of the Lift state would copy its preview on every look.
    const auto preview = [&] {
        return panel.controller->lifts().template read<MergeLiftState>([](const MergeLiftState& lift) { return lift.preview; });
    };
    const auto shows = [&](const std::optional<std::string>& text) {
        return panel.controller->lifts().template read<MergeLiftState>([&](const MergeLiftState& lift) { return lift.preview == text; });
    };
    panel.loop.runUntil([&] { return !shows(std::nullopt); });
    panel.loop.longestStall = 0;
    std::optional<std::string> shown;
    panel.loop.measure(
        state,
        [&] {
            shown = preview();
            panel.controller->lifts().cycleMergeSeparator(true);
        },
        [&] { return !shows(shown); });
    state.counters["preview_KB"] = static_cast<double>(preview().value_or("").size()) / 1024.0;
}

template <typename Panel> void splitPreview(benchmark::State& state)
{
    Panel panel;
    panel.app->panel->focusClip(panel.longClips().front());
    panel.controller->lifts().openSplitLift();
    panel.loop.runUntil([&] {
        return panel.controller->lifts().template read<SplitLiftState>([](const SplitLiftState& lift) { return !lift.parts.empty(); });
    });
    panel.loop.longestStall = 0;
    // A step tells the Lift state's observers twice: the new rule, then its parts stored.
    int told = 0;
    const Subscription counting = panel.controller->lifts().state.observe([&](const LiftStates&) { ++told; });
    panel.loop.measure(
        state,
        [&] {
            told = 0;
            panel.controller->lifts().cycleSplitRule(true);
        },
        [&] { return told >= 2; });
}

void BM_MergePreview(benchmark::State& state)
{
    mergePreview<ListedPanel>(state);
}
BENCHMARK(BM_MergePreview)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

void BM_SplitPreview(benchmark::State& state)
{
    splitPreview<ListedPanel>(state);
}
BENCHMARK(BM_SplitPreview)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

void BM_MergePreviewOverLibrary(benchmark::State& state)
{
    mergePreview<LibraryPanel>(state);
}
BENCHMARK(BM_MergePreviewOverLibrary)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

void BM_SplitPreviewOverLibrary(benchmark::State& state)
{
    splitPreview<LibraryPanel>(state);
}
BENCHMARK(BM_SplitPreviewOverLibrary)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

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
