// Commands of the panel that must not stall a frame.
// BM_ReorderPlan plans a drop of 100 clips scattered through a list of 1,000 at its middle;
// BM_StablePartitionBaseline gathers the same clips with std::stable_partition, the least a
// block move costs. Target: p99 within 2 ms.
// BM_OpenWithAppsCached asks the controller for the applications of a file clip it asked about
// before (the desktop's lookup is made once, first, and reported as first_lookup_us); the cached
// answer costs the typed path's existence test and a map lookup. Target: within 50 µs.
// BM_ReturnToFirstFlightFrame presses Return on the palette's focused clip, over a copy of the
// 1,000,000-clip library in an offscreen window, until the pasted clip's picture has left its cell:
// the paste, its sound's request, the cell's frame carried to the screen, the cell drawn into a
// picture and the flight's window shown and painted once. BM_PasteBaseline is the panel model's
// paste of the same clip alone. Target: within 16 ms beyond the baseline.
#include "LibraryModel.h"
#include "OffscreenQtApplication.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Desktop/GioApplicationWorkspace.h"
#include "Platform/Log/Logger.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Animation/QtFrameClock.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/DepartAnimator.h"
#include "TavloPanelUI/PanelRootView.h"
#include "TavloPanelUI/Controller/PanelShellActions.h"
#include "TavloSettings/Preferences.h"
#include "TavloAppCore/AppModel.h"
#include "TavloPanelUI/OpenWithApp.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/ReorderPlan.h"

#include <QApplication>
#include <QKeyEvent>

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

template <typename Call> void measureP99(benchmark::State& state, Call call)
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
                                                  PanelPlatform{.announcer = std::make_shared<ui::ScreenReaderAnnouncer>(),
                                                                .clock = clock,
                                                                .time = nullptr,
                                                                .log = Logger("com.pemtar.Tavlo", "Panel"),
                                                                .main = main,
                                                                .workspace = std::make_shared<GioApplicationWorkspace>()});
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tavlo-open-with-bench.txt";
    {
        std::ofstream(file) << "words\n";
    }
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

std::shared_ptr<AppModel> paletteModel(bench::OpenLibrary& library, bench::ModelRunner& runner)
{
    std::shared_ptr<AppModel> app = bench::makeLibraryModel(library, runner.main, runner.runtime());
    app->preferences->panelLayout.set(PanelLayout::palette);
    return app;
}

// The palette over the library copy, shown offscreen at its regular size, with a place to fly to.
struct PastingPalette {
    PastingPalette()
    {
        controller->shellActions.setNotifying(PanelShellActions{.departTarget = [] { return ui::Rect{{1000, 700}, {200, 100}}; }});
        widget.resize(820, 500);
        widget.show();
    }
    ~PastingPalette()
    {
        controller.reset();
        bench::releaseLibraryModel(app, runner.main);
    }

    // Opens the panel on the newest clips with the first one focused, and lets everything settle.
    ClipID reopen()
    {
        app->panel->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        runner.runUntil([&] { return !app->panel->results.get().empty(); });
        const ClipID first = app->panel->results.get().front().id;
        app->panel->setFocused(first);
        settle();
        widget.repaint();
        settle();
        return first;
    }

    void settle()
    {
        runner.main.runUntilIdle();
        QCoreApplication::processEvents();
    }

    bench::OpenLibrary& library = bench::OpenLibrary::of(1'000'000);
    bench::ModelRunner& runner = bench::ModelRunner::shared();
    std::shared_ptr<AppModel> app = paletteModel(library, runner);
    VirtualClock clock;
    std::shared_ptr<PanelController> controller =
        PanelController::make(app, PanelTiming::standard(clock),
                              PanelPlatform{.announcer = std::make_shared<ui::ScreenReaderAnnouncer>(),
                                            .clock = clock,
                                            .time = library.time,
                                            .log = Logger("com.pemtar.Tavlo", "Panel"),
                                            .main = runner.main,
                                            .motionClock = std::make_shared<ui::QtFrameClock>()});
    ui::QtTextMeasurer measurer;
    ui::ViewWidget widget{ui::View(PanelRootView::make(controller, PanelGlass::window)), runner.main, measurer};
};

void reportPercentiles(benchmark::State& state, const std::vector<double>& milliseconds)
{
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}

void BM_ReturnToFirstFlightFrame(benchmark::State& state)
{
    offscreenQtApplication<QApplication>();
    PastingPalette palette;
    const auto& flight = palette.controller->departAnimator->flight();
    const auto milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t) {
            palette.reopen();
            return flight ? flight->image.identity() : nullptr;
        },
        [&](const void* before) {
            QWidget* receiver = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &palette.widget;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(receiver, &press);
            palette.runner.runUntil([&] { return flight && flight->image.identity() != before; });
            QCoreApplication::processEvents();
        });
    reportPercentiles(state, milliseconds);
}
BENCHMARK(BM_ReturnToFirstFlightFrame)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();

Task<void> pasteOnce(std::shared_ptr<PanelModel> panel, std::vector<ClipID> clips, bool* finished)
{
    co_await panel->perform(ClipAction::paste(), std::move(clips));
    *finished = true;
}

void BM_PasteBaseline(benchmark::State& state)
{
    offscreenQtApplication<QApplication>();
    PastingPalette palette;
    const auto milliseconds = bench::timedRuns(
        state, [&](std::int64_t) { return palette.reopen(); },
        [&](const ClipID& first) {
            bool done = false;
            spawnDetached(palette.runner.main, pasteOnce(palette.app->panel, {first}, &done));
            palette.runner.runUntil([&] { return done; });
        });
    reportPercentiles(state, milliseconds);
}
BENCHMARK(BM_PasteBaseline)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
