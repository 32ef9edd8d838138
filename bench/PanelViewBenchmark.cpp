// The panel's first frame, offscreen at 2x over the preview application model (PreviewPanel.h).
//
// - OpenToFirstFrame: a new panel root (the query row over the palette or shelf body) evaluated,
//   laid out with the work it started run, drawn and painted into an image of the panel's size.
//   Target: within 50 ms.
// - Baseline_BareFirstFrame: an empty view tree of the same size through the same steps.
//
// Run it held to one core: taskset -c 2 build/release/bench/PanelViewBenchmark
#include "OffscreenQtApplication.h"
#include "PreviewPanel.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/OffscreenRenderer.h"
#include "Platform/UI/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"
#include "TavloPanelUI/PanelRootView.h"

#include <benchmark/benchmark.h>

namespace tavlo {
namespace {

constexpr ui::Size panelSize{820, 500};
constexpr double paintScale = 2;

// Lays out, runs what the views started until nothing is left, draws and paints.
ui::RasterImage firstFrame(ui::ViewTree& tree, ManualExecutor& main, ui::OffscreenRenderer& renderer)
{
    tree.layout(ui::Proposal::exactly(panelSize));
    while (main.runUntilIdle() > 0)
        tree.layout(ui::Proposal::exactly(panelSize));
    return renderer.render(tree.displayList(), {{0, 0}, panelSize}, {.scale = paintScale, .background = {1, 1, 1, 1}});
}

ui::EnvironmentValues environment()
{
    return ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")).with(ui::env::displayScale, paintScale);
}

void BM_OpenToFirstFrame(benchmark::State& state)
{
    offscreenQtApplication();
    bench::PreviewPanel panel(std::make_shared<bench::FixedTime>());
    const ui::QtTextMeasurer measurer;
    ui::OffscreenRenderer renderer(measurer);
    for (auto _ : state) {
        ui::ViewTree tree(PanelRootView::make(panel.controller, PanelGlass::window), panel.main, measurer, environment());
        benchmark::DoNotOptimize(firstFrame(tree, panel.main, renderer));
    }
    panel.main.runUntilIdle();
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_Baseline_BareFirstFrame(benchmark::State& state)
{
    offscreenQtApplication();
    ManualExecutor main;
    const ui::QtTextMeasurer measurer;
    ui::OffscreenRenderer renderer(measurer);
    for (auto _ : state) {
        ui::ViewTree tree(ui::View(), main, measurer, environment());
        benchmark::DoNotOptimize(firstFrame(tree, main, renderer));
    }
}
BENCHMARK(BM_Baseline_BareFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
