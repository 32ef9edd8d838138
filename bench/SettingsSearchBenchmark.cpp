// The settings window's search, offscreen: one key typed into the search field until the sidebar
// is repainted and the highlight decided, beside the same text set into a plain QLineEdit over an
// eleven-row QListView; and the window's open to its first paint, at the General pane and at the
// Shortcuts pane with its ninety-odd shortcut fields (which must be ready within 100 ms on two
// cores, or the window does not answer meanwhile). Keystroke times are also reported as their
// 95th percentile (p95_ms).
#include "OffscreenQtApplication.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PreviewScenario.h"
#include "TavloSettingsUI/SettingsView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace tavlo {
namespace {

struct Window {
    ManualExecutor main;
    VirtualClock clock;
    ui::ContinuousFrameClock frames{clock, main};
    std::shared_ptr<AppModel> app = AppModel::preview(PreviewScenario::typical, AppModel::Runtime{main, clock, main});

    std::unique_ptr<settingsui::SettingsView> open(SettingsPane pane = SettingsPane::general)
    {
        return std::unique_ptr<settingsui::SettingsView>(
            settingsui::SettingsView::make(app, {}, pane, {main, clock, &frames, false}, Locale("en_US")));
    }
    ~Window() { main.runUntilIdle(); }
};

// Types the word and takes it back again, a key at a time, timing each key to its repaint.
template <typename Type> void typeKeys(benchmark::State& state, QWidget& shown, QLineEdit& field, Type type)
{
    const QString word = QStringLiteral("login");
    std::vector<double> milliseconds;
    int position = 0;
    bool adding = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        type(field, adding ? word.mid(position, 1) : QString());
        shown.repaint();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        position += adding ? 1 : -1;
        if (position == word.size() || position == 0)
            adding = !adding;
    }
    std::ranges::sort(milliseconds);
    state.counters["p95_ms"] = milliseconds.empty() ? 0 : milliseconds[milliseconds.size() * 95 / 100];
}

void pressKey(QLineEdit& field, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, text.isEmpty() ? Qt::Key_Backspace : Qt::Key_L, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &press);
}

void BM_SearchKeystroke(benchmark::State& state)
{
    offscreenQtApplication<QApplication>();
    Window window;
    auto view = window.open();
    view->resize(780, 560);
    view->show();
    typeKeys(state, *view, view->searchField(), pressKey);
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_Baseline_PlainFieldOverAList(benchmark::State& state)
{
    offscreenQtApplication<QApplication>();
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* list = new QListView(&window);
    QStringList rows;
    for (int row = 0; row < 11; ++row)
        rows << QStringLiteral("Pane %1").arg(row);
    auto* model = new QStringListModel(rows, list);
    list->setModel(model);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(list);
    window.resize(780, 560);
    window.show();
    typeKeys(state, window, *field, pressKey);
}
BENCHMARK(BM_Baseline_PlainFieldOverAList)->Unit(benchmark::kMillisecond);

void BM_OpenToFirstPaint(benchmark::State& state)
{
    offscreenQtApplication<QApplication>();
    Window window;
    for (auto _ : state) {
        auto view = window.open();
        view->resize(780, 560);
        view->show();
        view->repaint();
    }
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_OpenAtShortcutsToFirstPaint(benchmark::State& state)
{
    offscreenQtApplication<QApplication>();
    Window window;
    for (auto _ : state) {
        auto view = window.open(SettingsPane::shortcuts);
        view->resize(780, 560);
        view->show();
        view->repaint();
    }
}
BENCHMARK(BM_OpenAtShortcutsToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
