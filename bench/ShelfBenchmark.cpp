// The shelf as the panel window shows it, over the root model of the cached library of 1,000,000
// clips: the comfortable density, 1760 × 324 points, painted offscreen at a display scale of 2.
// - BM_OpenToFirstFrame/0: the panel hidden and shown again, from the hotkey's open until the frame
//   with the newest cards is painted. /1: the same into a new window, its view tree built afresh.
//   Target: within 50 ms. "open_heap_mib" (/1): the heap the new window holds once painted (view
//   tree, placed nodes, display list, text layouts, the cards' loaded previews). Target: 8 MiB.
// - BM_ScrollFrame: the lane moved a quarter card by a precise sideways wheel, until the frame is
//   painted again, across 260 cards (the panel loads its next pages as the lane nears their end).
//   Target: p95 within 16 ms.
// - BM_Baseline_CardsPaintedDirectly: as many card rectangles, titles and body lines as the frame
//   shows, drawn by direct QPainter calls, moved a quarter card per frame.
// Run it held to two cores: taskset -c 0,1 (or any two).
#include "BenchSupport.h"
#include "HeapCounting.h"
#include "LibraryModel.h"
#include "PaintedFrame.h"
#include "PreviewPanel.h"
#include "WidgetBenchmarking.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "TavloAppCore/PanelCloseReason.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelOpenSource.h"
#include "TavloDesign/TavloLayout.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/PanelRootView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace tavlo {
namespace {

constexpr std::int64_t libraryClips = 1'000'000;
constexpr QSize shelfSize{1760, 324};
constexpr int scrolledCards = 260;
constexpr double cardStride = TavloLayout::Card::comfortable.size.width + TavloLayout::Card::comfortable.gap;
constexpr int quarterCard = static_cast<int>(cardStride / 4);

// The panel controller over the library's model, both on the panel's manual executor and virtual
// clock, with the store's work on a pool of two threads.
struct LibraryPanel : bench::PreviewPanel {
    LibraryPanel() : PreviewPanel(std::make_shared<bench::FixedTime>())
    {
        app = bench::makeLibraryModel(bench::OpenLibrary::of(libraryClips), main, {main, clock, pool});
        controller = makeController(PanelTiming::standard(clock));
        // As the window layer sets it while the panel's glass is the window's.
        controller->floatsLifts.set(false);
    }
    ~LibraryPanel()
    {
        controller.reset();
        bench::releaseLibraryModel(app, main);
    }

    // Runs the panel's work, and the timers it waits on, until `done` holds and nothing is left.
    template <typename Condition> void settle(Condition done)
    {
        for (int round = 0;; ++round) {
            bench::runMainUntil(main, [] { return true; });
            QCoreApplication::processEvents();
            if (done() && main.pendingCount() == 0)
                return;
            // Debounces and transitions: a frame's worth of time for each idle round.
            if (round % 64 == 63)
                clock.advance(Duration::milliseconds(16), main);
        }
    }
    void settle()
    {
        settle([] { return true; });
    }

    bool showsCards() const { return app->panel->phase.get() != PanelModel::Phase::hidden && !app->panel->results.get().empty(); }

    ThreadPool pool{2};
};

std::unique_ptr<ui::ViewWidget> shelfWindow(LibraryPanel& panel)
{
    auto widget = std::make_unique<ui::ViewWidget>(PanelRootView::make(panel.controller, PanelGlass::window), panel.main,
                                                   ui::QtTextMeasurer::shared());
    widget->resize(shelfSize);
    return widget;
}

void hide(LibraryPanel& panel, ui::ViewWidget& widget)
{
    panel.app->panel->close(PanelCloseReason::escape);
    widget.hide();
    panel.controller->panelDidHide();
    panel.settle();
}

void open(LibraryPanel& panel, ui::ViewWidget& widget)
{
    panel.app->panel->open({PanelOpenSource::Hotkey{}});
    panel.controller->panelWillShow();
    widget.show();
    bench::PaintedFrame(widget).settle([&] { panel.settle([&] { return panel.showsCards(); }); });
}

void BM_OpenToFirstFrame(benchmark::State& state)
{
    bench::paintingApplication();
    LibraryPanel panel;
    const bool newWindow = state.range(0) == 1;
    std::unique_ptr<ui::ViewWidget> widget = shelfWindow(panel);
    open(panel, *widget);
    std::int64_t heapBytes = 0;
    const std::vector<double> milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t) {
            hide(panel, *widget);
            if (newWindow) {
                widget.reset();
                panel.settle();
                bench::startCountingHeap();
                widget = shelfWindow(panel);
            }
            return 0;
        },
        [&](int) {
            open(panel, *widget);
            if (newWindow)
                heapBytes = std::max(heapBytes, bench::stopCountingHeap());
        });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
    if (newWindow)
        state.counters["open_heap_mib"] = static_cast<double>(heapBytes) / (1024.0 * 1024.0);
    state.counters["cards"] = static_cast<double>(panel.app->panel->results.get().size());
}
BENCHMARK(BM_OpenToFirstFrame)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// A precise sideways wheel of `points` towards the end of the lane, at the middle of the shelf.
void wheelSideways(ui::ViewWidget& widget, int points)
{
    const QPointF middle(shelfSize.width() / 2.0, shelfSize.height() / 2.0);
    QWheelEvent event(middle, widget.mapToGlobal(middle), QPoint(-points, 0), QPoint(-points * 8, 0), Qt::NoButton, {}, Qt::ScrollUpdate,
                      false);
    QApplication::sendEvent(&widget, &event);
}

void BM_ScrollFrame(benchmark::State& state)
{
    bench::paintingApplication();
    LibraryPanel panel;
    const std::unique_ptr<ui::ViewWidget> widget = shelfWindow(panel);
    open(panel, *widget);
    bench::PaintedFrame frame(*widget);
    const std::vector<double> milliseconds = bench::timedRuns(state, [&](std::int64_t) {
        wheelSideways(*widget, quarterCard);
        frame.settle([&] { panel.settle(); });
    });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
    state.counters["loaded_clips"] = static_cast<double>(panel.app->panel->results.get().size());
}
BENCHMARK(BM_ScrollFrame)->Iterations(scrolledCards * 4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Baseline_CardsPaintedDirectly(benchmark::State& state)
{
    bench::paintingApplication();
    constexpr TavloLayout::Card card = TavloLayout::Card::comfortable;
    QFont titleFont;
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    QFont bodyFont;
    bodyFont.setPixelSize(12);
    const std::vector<double> milliseconds = bench::timedRuns(state, [&](std::int64_t frame) {
        const double offset = static_cast<double>(frame % (scrolledCards * 4)) * quarterCard;
        QImage target(shelfSize * 2, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(2);
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto first = static_cast<std::int64_t>(offset / cardStride);
        for (std::int64_t index = first; (static_cast<double>(index) * cardStride) - offset < shelfSize.width(); ++index) {
            const QRectF frameRect(12 + (static_cast<double>(index) * cardStride) - offset, 52, card.size.width, card.size.height);
            painter.setPen(QColor(0, 0, 0, 40));
            painter.setBrush(QColor(246, 246, 246));
            painter.drawRoundedRect(frameRect, card.radius, card.radius);
            painter.setFont(titleFont);
            painter.setPen(Qt::black);
            painter.drawText(frameRect.adjusted(12, 10, -12, 0).topLeft() + QPointF(0, 13), "Clip " + QString::number(index));
            painter.setFont(bodyFont);
            for (int line = 0; line < 5; ++line)
                painter.drawText(frameRect.topLeft() + QPointF(12, 48 + line * 16),
                                 QString::fromStdString(bench::libraryText(index * 5 + line)).left(30));
        }
        painter.end();
        benchmark::DoNotOptimize(target);
    });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}
BENCHMARK(BM_Baseline_CardsPaintedDirectly)->Iterations(scrolledCards * 4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
