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
#include "OffscreenQtApplication.h"
#include "PreviewFrames.h"

#include "TavloDesign/TavloTextScale.h"
#include "TavloPreviews/ClipPreview.h"
#include "TavloPreviews/ClipRow.h"

#include "Platform/UI/Text/QtFonts.h"
#include "Platform/UI/Layout/Stack.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

namespace tavlo {
namespace {

constexpr std::size_t rowsPerColumn = 20;
constexpr double rowWidth = 420;
constexpr double columnGap = 12;

bench::PreviewPage rowPage(const benchmark::State& state)
{
    const ClipCardDensity density = bench::densityOf(state);
    const double columns = static_cast<double>(bench::previewCount / rowsPerColumn);
    const ui::Size size{columns * rowWidth + (columns - 1) * columnGap,
                        static_cast<double>(rowsPerColumn) * ClipRow::height(density, TavloTextScale::medium)};
    return {density, size, [](const std::vector<ClipSummary>& clips) {
                std::vector<ui::View> columns;
                for (std::size_t start = 0; start < clips.size(); start += rowsPerColumn) {
                    std::vector<ui::View> column;
                    for (std::size_t index = start; index < std::min(start + rowsPerColumn, clips.size()); ++index)
                        column.push_back(ClipPreview{clips[index], std::nullopt, PreviewStyle::row});
                    columns.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(column))
                                          .frame(ui::FixedFrame{.width = rowWidth}));
                }
                return ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = columnGap}, std::move(columns));
            }};
}

void BM_ColdFirstFrame(benchmark::State& state)
{
    bench::coldFirstFrames(state, rowPage(state));
}

void BM_Frame(benchmark::State& state)
{
    bench::frames(state, rowPage(state));
}

void BM_OneRowChanged(benchmark::State& state)
{
    bench::frames(state, rowPage(state),
                  [](std::vector<ClipSummary>& clips, int frame) { clips[7].title = "Renamed " + std::to_string(frame % 2); });
}

void BM_Baseline_DirectPainting(benchmark::State& state)
{
    offscreenQtApplication(); // before the fonts
    const bench::PreviewPage page = rowPage(state);
    const double rowHeight = page.size.height / static_cast<double>(rowsPerColumn);
    const QFont title = ui::qtFont(ui::Font::system(13));
    const QFont meta = ui::qtFont(ui::Font::system(11));
    const QFontMetricsF titleMetrics(title);
    const QFontMetricsF metaMetrics(meta);
    bench::directPaintingFrames(state, page.size, [&](QPainter& painter, const std::vector<ClipSummary>& clips) {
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
            painter.drawText(QPointF(left + 42, top + rowHeight / 2 + 12),
                             metaMetrics.elidedText(QStringLiteral("Text Editor · 2 min. ago · 12 lines"), Qt::ElideRight, rowWidth - 56));
        }
    });
}

void BM_Memory(benchmark::State& state)
{
    bench::pageMemory(state, rowPage(state), "rows_KB");
}

BENCHMARK(BM_Baseline_DirectPainting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneRowChanged)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
