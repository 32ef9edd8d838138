// Settings › Shortcuts, offscreen: the window opened at the pane until its first paint (its
// ninety-odd shortcut fields built and placed), beside the same window opened at the General pane.
// The pane must be ready within 100 ms on two cores, or the window does not answer meanwhile.
#include "OffscreenQtApplication.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PreviewScenario.h"
#include "TavloSettingsUI/SettingsView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace tavlo {
namespace {

struct Window {
    ManualExecutor main;
    VirtualClock clock;
    ui::ContinuousFrameClock frames{clock, main};
    std::shared_ptr<AppModel> app = AppModel::preview(PreviewScenario::typical, AppModel::Runtime{main, clock, main});

    void openAndPaint(SettingsPane pane)
    {
        std::unique_ptr<settingsui::SettingsView> view(
            settingsui::SettingsView::make(app, {}, pane, {main, clock, &frames, false}, Locale("en_US")));
        view->resize(780, 560);
        view->show();
        view->repaint();
        main.runUntilIdle();
    }
    ~Window() { main.runUntilIdle(); }
};

void BM_OpenAtShortcutsToFirstPaint(benchmark::State& state)
{
    offscreenQtApplication<QApplication>();
    Window window;
    for (auto _ : state)
        window.openAndPaint(SettingsPane::shortcuts);
}
BENCHMARK(BM_OpenAtShortcutsToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_Baseline_OpenAtGeneralToFirstPaint(benchmark::State& state)
{
    offscreenQtApplication<QApplication>();
    Window window;
    for (auto _ : state)
        window.openAndPaint(SettingsPane::general);
}
BENCHMARK(BM_Baseline_OpenAtGeneralToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
