// What the user waits for when a drag of clips starts: from the drag gesture to the hand-over of
// the drag to the desktop (ClipChrome::beginDrag with a recording starter standing in for
// QDrag::exec) for 1, 7, 60 and 250 selected clips with their details loaded: the plan, the one
// data object with its references, and the preview image drawn at 2x. Target ≤ 16 ms for 60 on
// one core.
// FirstDragStart is the same for the first drag of the process, which pays for new buffers, shadows
// and glyphs; it is registered first so that nothing has warmed them.
// Baseline, PreviewImage: drawing the same preview image alone (one card, and three with the count).
// Run pinned: taskset -c 2.
#include "DomainFakes/SampleSummaries.h"
#include "OffscreenQtApplication.h"
#include "PreviewPanel.h"
#include "PreviewFrames.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Log/Logger.h"
#include "Platform/UI/DragDrop/DragSource.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Clips/ClipChrome.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

namespace tavlo {
namespace {

class CountingStarter final : public ui::DragStarter {
public:
    void beginDrag(ui::DragRequest request) override { last = std::move(request); }
    ui::DragRequest last;
};

struct Panel : bench::PreviewPanel {
    // Before the text measurer below, which already needs the application's fonts.
    QGuiApplication& application = offscreenQtApplication();
    std::vector<ClipSummary> clips = poolOf(250);
    ui::QtTextMeasurer measurer;
    std::shared_ptr<CountingStarter> starter = std::make_shared<CountingStarter>();

    Panel() : PreviewPanel(std::make_shared<bench::FixedTime>())
    {
        for (ClipSummary& clip : clips) {
            clip.sensitivity = Sensitivity::none;
            controller->details.store(clip.id, ClipDetail{.summary = clip});
        }
        app->panel->results.set(clips);
    }

    // Selects the first `count` clips; one clip is dragged alone.
    void select(std::size_t count)
    {
        std::vector<ClipID> ids;
        for (std::size_t index = 0; index < count && count > 1; ++index)
            ids.push_back(clips[index].id);
        app->panel->setSelection(std::unordered_set<ClipID>(ids.begin(), ids.end()));
        app->panel->selectionOrder.set(ids);
    }

    static std::vector<ClipSummary> poolOf(std::size_t count)
    {
        const std::vector<ClipSummary> samples = bench::mixedClips(0);
        std::vector<ClipSummary> pool;
        for (std::size_t index = 0; index < count; ++index) {
            ClipSummary clip = samples[index % samples.size()];
            clip.id = testing::clip(static_cast<std::uint32_t>(index + 1));
            pool.push_back(std::move(clip));
        }
        return pool;
    }

    ClipChrome::DragWindow window()
    {
        return {
            .starter = starter,
            .isButtonDown = [] { return true; },
            .render =
                [this](const ClipDragPreview& preview) {
                    return ui::renderDragImage(ui::DragPreview{ui::View(preview), preview.size()}, 2, ui::ColorScheme::light, &measurer);
                }};
    }
};

Panel& panel()
{
    static Panel* shared = new Panel;
    return *shared;
}

void BM_Baseline_PreviewImage(benchmark::State& state)
{
    Panel& fixture = panel();
    fixture.select(static_cast<std::size_t>(state.range(0)));
    const ClipDragPreview preview = ClipChrome::make(fixture.controller, fixture.clips[0]).dragPreview({});
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ui::renderDragImage(ui::DragPreview{ui::View(preview), preview.size()}, 2, ui::ColorScheme::light, &fixture.measurer));
}

void BM_FirstDragStart(benchmark::State& state)
{
    Panel& fixture = panel();
    fixture.select(static_cast<std::size_t>(state.range(0)));
    const ClipChrome chrome = ClipChrome::make(fixture.controller, fixture.clips[0]);
    const ClipChrome::DragWindow window = fixture.window();
    for (auto _ : state)
        chrome.beginDrag(window, ui::EventModifiers{});
    fixture.controller->dragState->reset();
    fixture.main.runUntilIdle();
    state.counters["clips"] = static_cast<double>(state.range(0));
}

void BM_DragStart(benchmark::State& state)
{
    Panel& fixture = panel();
    fixture.select(static_cast<std::size_t>(state.range(0)));
    const ClipChrome chrome = ClipChrome::make(fixture.controller, fixture.clips[0]);
    const ClipChrome::DragWindow window = fixture.window();
    for (auto _ : state) {
        chrome.beginDrag(window, ui::EventModifiers{});
        state.PauseTiming();
        fixture.controller->dragState->reset();
        fixture.main.runUntilIdle();
        state.ResumeTiming();
    }
    state.counters["clips"] = static_cast<double>(state.range(0));
}

} // namespace
} // namespace tavlo

BENCHMARK(tavlo::BM_FirstDragStart)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(tavlo::BM_Baseline_PreviewImage)->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(tavlo::BM_DragStart)->Arg(1)->Arg(7)->Arg(60)->Arg(250)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
