// What the user waits for when a drag of clips starts: from the drag gesture to the hand-over of
// the drag to the desktop (ClipChrome::beginDrag with a recording starter standing in for
// QDrag::exec) for 60 selected clips with their details loaded: the plan, the one data object
// with its references, and the preview image drawn at 2x. Target ≤ 16 ms on one core.
// Baseline, PreviewImage: drawing the same preview image alone.
// Run pinned: taskset -c 2.
#include "OffscreenQtApplication.h"
#include "PreviewFrames.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Log/Logger.h"
#include "Platform/UI/DragSource.h"
#include "Platform/UI/LoggingAnnouncer.h"
#include "Platform/UI/QtTextMeasurer.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/ClipChrome.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/PanelDragState.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

namespace tavlo {
namespace {

struct FixedTime final : TimeSource {
    Timestamp now() const override { return Timestamp(1'700'000'000'000); }
};

class CountingStarter final : public ui::DragStarter {
public:
    void beginDrag(ui::DragRequest request) override { last = std::move(request); }
    ui::DragRequest last;
};

struct Panel {
    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<AppModel> app = AppModel::preview(PreviewScenario::empty, AppModel::Runtime{main, clock, main});
    std::shared_ptr<PanelController> controller = PanelController::make(
        app, PanelTiming::standard(clock),
        PanelPlatform{.announcer = std::make_shared<ui::LoggingAnnouncer>(), .clock = clock, .time = std::make_shared<FixedTime>(),
                      .log = Logger("com.pemtar.Tavlo", "Panel"), .main = main});
    std::vector<ClipSummary> clips = bench::mixedClips(0);
    ui::QtTextMeasurer measurer;
    std::shared_ptr<CountingStarter> starter = std::make_shared<CountingStarter>();

    Panel()
    {
        offscreenQtApplication();
        std::unordered_map<ClipID, ClipDetail> details;
        std::vector<ClipID> ids;
        for (ClipSummary& clip : clips) {
            clip.sensitivity = Sensitivity::none;
            details.emplace(clip.id, ClipDetail{.summary = clip});
            ids.push_back(clip.id);
        }
        app->panel->results.set(clips);
        controller->details.set(std::move(details));
        controller->locale.set(Locale("en_US"));
        app->panel->selection.set(std::unordered_set<ClipID>(ids.begin(), ids.end()));
        app->panel->selectionOrder.set(ids);
    }

    ClipChrome::DragWindow window()
    {
        return {.starter = starter, .isButtonDown = [] { return true; }, .render = [this](const ClipDragPreview& preview) {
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
    const ClipDragPreview preview = ClipChrome::make(fixture.controller, fixture.clips[0]).dragPreview({});
    for (auto _ : state)
        benchmark::DoNotOptimize(ui::renderDragImage(ui::DragPreview{ui::View(preview), preview.size()}, 2, ui::ColorScheme::light, &fixture.measurer));
}

void BM_DragStart(benchmark::State& state)
{
    Panel& fixture = panel();
    const ClipChrome chrome = ClipChrome::make(fixture.controller, fixture.clips[0]);
    const ClipChrome::DragWindow window = fixture.window();
    for (auto _ : state) {
        chrome.beginDrag(window);
        state.PauseTiming();
        fixture.controller->dragState->reset();
        fixture.main.runUntilIdle();
        state.ResumeTiming();
    }
    state.counters["clips"] = static_cast<double>(fixture.clips.size());
}

} // namespace
} // namespace tavlo

BENCHMARK(tavlo::BM_Baseline_PreviewImage)->Unit(benchmark::kMillisecond);
BENCHMARK(tavlo::BM_DragStart)->Unit(benchmark::kMillisecond);
