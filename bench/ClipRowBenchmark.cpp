// Cost of a frame of clip rows: 60 `ClipPreview` rows of mixed kinds (every sample clip of the
// previews' tests in turn, thumbnails and analyses cached) in three columns of 20 rows 420 points
// wide, compact (argument 0) and comfortable (1). A frame evaluates the rows (descriptors, titles,
// meta lines), lays them out, builds their spoken labels, draws the display list and paints the
// page at 2x into an image.
//
// - ColdFirstFrame: the first frame, with no evaluated tree, shaped text or painting caches.
// - Frame: every row evaluated anew (each frame hands the tree clips that differ from the last in
//   what no row shows), laid out, labelled, drawn and painted; texts keep their layouts.
// - OneRowChanged: one row's clip gets another title; the rest stay as they were.
// - Baseline, DirectPainting: the same 60 rows by plain QPainter calls: a rounded badge, the title
//   elided at the end and the meta line, with no view tree.
// - Memory: the heap the 60 rows hold (tree, placed elements, text layouts, display list), as a
//   counter.
// Run pinned to two cores: taskset -c 0,1 build/release/bench/ClipRowBenchmark
#include "HeapCounting.h"
#include "OffscreenQtApplication.h"
#include "PreviewFrames.h"

#include "TavloDesign/TavloTextScale.h"
#include "TavloPreviews/ClipPreview.h"
#include "TavloPreviews/ClipRow.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/DescriptorSamples.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/QtFonts.h"
#include "Platform/UI/Stack.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

namespace tavlo {
namespace {

constexpr std::size_t rowsPerColumn = 20;
constexpr double rowWidth = 420;
constexpr double columnGap = 12;

ClipCardDensity densityOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? ClipCardDensity::compact : ClipCardDensity::comfortable;
}

ui::Size pageSize(ClipCardDensity density)
{
    const double columns = static_cast<double>(bench::previewCount / rowsPerColumn);
    return {columns * rowWidth + (columns - 1) * columnGap, static_cast<double>(rowsPerColumn) * ClipRow::height(density, TavloTextScale::medium)};
}

ui::View rows(const std::vector<ClipSummary>& clips, ClipCardDensity density, const std::shared_ptr<ClipPreviewCache>& cache)
{
    std::vector<ui::View> columns;
    for (std::size_t start = 0; start < clips.size(); start += rowsPerColumn) {
        std::vector<ui::View> column;
        for (std::size_t index = start; index < std::min(start + rowsPerColumn, clips.size()); ++index)
            column.push_back(ClipPreview{clips[index], std::nullopt, PreviewStyle::row});
        columns.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(column)).frame(ui::FixedFrame{.width = rowWidth}));
    }
    return ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = columnGap}, std::move(columns))
        .environment(previews::env::clipPreviewDensity, density)
        .environment(previews::env::clipPreviewCache, cache)
        .environment(previews::env::clipThumbnailLoader, bench::readyThumbnails())
        .environment(previews::env::clipPreviewNow, std::optional(testing::sampleNow))
        .environment(ui::env::locale, Locale("en_US"));
}

// The rows of both variants and a cache holding their analyses.
struct RowPages {
    QGuiApplication& running = offscreenQtApplication();
    std::vector<ClipSummary> pages[2] = {bench::mixedClips(0), bench::mixedClips(1)};
    std::shared_ptr<ClipPreviewCache> cache = bench::preparedCache(pages[0]);
};

void BM_ColdFirstFrame(benchmark::State& state)
{
    RowPages pages;
    const ClipCardDensity density = densityOf(state);
    for (auto _ : state) {
        bench::PreviewPainting painting;
        ui::ViewTree tree(rows(pages.pages[0], density, pages.cache), painting.executor, painting.measurer);
        benchmark::DoNotOptimize(bench::paintFrame(tree, painting, pageSize(density)));
    }
}

void BM_Frame(benchmark::State& state)
{
    RowPages pages;
    const ClipCardDensity density = densityOf(state);
    bench::PreviewPainting painting;
    ui::ViewTree tree(rows(pages.pages[0], density, pages.cache), painting.executor, painting.measurer);
    bench::paintFrame(tree, painting, pageSize(density));
    int frame = 0;
    for (auto _ : state) {
        tree.setRoot(rows(pages.pages[++frame % 2], density, pages.cache));
        benchmark::DoNotOptimize(bench::paintFrame(tree, painting, pageSize(density)));
    }
}

void BM_OneRowChanged(benchmark::State& state)
{
    RowPages pages;
    const ClipCardDensity density = densityOf(state);
    bench::PreviewPainting painting;
    std::vector<ClipSummary> clips = pages.pages[0];
    ui::ViewTree tree(rows(clips, density, pages.cache), painting.executor, painting.measurer);
    bench::paintFrame(tree, painting, pageSize(density));
    int frame = 0;
    for (auto _ : state) {
        clips[7].title = "Renamed " + std::to_string(++frame % 2);
        tree.setRoot(rows(clips, density, pages.cache));
        benchmark::DoNotOptimize(bench::paintFrame(tree, painting, pageSize(density)));
    }
}

void BM_Baseline_DirectPainting(benchmark::State& state)
{
    RowPages pages;
    const ClipCardDensity density = densityOf(state);
    ui::QtTextMeasurer measurer; // registers the fonts
    const double rowHeight = ClipRow::height(density, TavloTextScale::medium);
    const ui::Size size = pageSize(density);
    const QFont title = ui::qtFont(ui::Font::system(13));
    const QFont meta = ui::qtFont(ui::Font::system(11));
    const QFontMetricsF titleMetrics(title);
    const QFontMetricsF metaMetrics(meta);
    const std::vector<ClipSummary>& clips = pages.pages[0];
    for (auto _ : state) {
        QImage image(static_cast<int>(size.width * bench::previewScale), static_cast<int>(size.height * bench::previewScale), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(bench::previewScale, bench::previewScale);
        for (std::size_t index = 0; index < clips.size(); ++index) {
            const double left = static_cast<double>(index / rowsPerColumn) * (rowWidth + columnGap);
            const double top = static_cast<double>(index % rowsPerColumn) * rowHeight;
            QPainterPath badge;
            badge.addRoundedRect(QRectF(left + 14, top + (rowHeight - 18) / 2, 18, 18), 5, 5);
            painter.fillPath(badge, bench::baselineTint(index));
            painter.setPen(QColor(0, 0, 0, 220));
            painter.setFont(title);
            const QString text = QString::fromStdString(clips[index].previewText).section(QLatin1Char('\n'), 0, 0);
            painter.drawText(QPointF(left + 42, top + rowHeight / 2 - 2), titleMetrics.elidedText(text, Qt::ElideRight, rowWidth - 56));
            painter.setPen(QColor(0, 0, 0, 140));
            painter.setFont(meta);
            painter.drawText(QPointF(left + 42, top + rowHeight / 2 + 12), metaMetrics.elidedText(QStringLiteral("Text Editor · 2 min. ago · 12 lines"), Qt::ElideRight, rowWidth - 56));
        }
        painter.end();
        benchmark::DoNotOptimize(image);
    }
}

void BM_Memory(benchmark::State& state)
{
    RowPages pages;
    const ClipCardDensity density = densityOf(state);
    {
        // Qt loads its font engines on first use and keeps them for the process: not the rows' own.
        bench::PreviewPainting warm;
        ui::ViewTree tree(rows(pages.pages[0], density, pages.cache), warm.executor, warm.measurer);
        bench::paintFrame(tree, warm, pageSize(density));
    }
    for (auto _ : state) {
        bench::PreviewPainting painting;
        bench::startCountingHeap();
        auto tree = std::make_unique<ui::ViewTree>(rows(pages.pages[0], density, pages.cache), painting.executor, painting.measurer);
        bench::paintFrame(*tree, painting, pageSize(density));
        const ui::DisplayList list = tree->displayList();
        state.counters["rows_KB"] = static_cast<double>(bench::stopCountingHeap()) / 1024;
        state.counters["displayItems"] = static_cast<double>(list.items.size());
    }
}

BENCHMARK(BM_Baseline_DirectPainting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneRowChanged)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
