// Cost of a frame of clip cards: 60 `ClipPreview` cards of mixed kinds (every sample clip of the
// previews' tests in turn, so every family of card; thumbnails, icons and analyses cached), each on
// its rounded surface with a hairline border, in a grid of 6 by 10, compact (argument 0) and
// comfortable (1). A frame evaluates the cards, lays them out, builds their spoken labels, draws
// the display list and paints the page at 2x into an image.
//
// - ColdFirstFrame: the first frame, with no evaluated tree, shaped text or painting caches.
// - Frame: every card evaluated anew (each frame hands the tree clips that differ from the last in
//   what no card shows), laid out, labelled, drawn and painted; text layouts and the renderer's
//   caches are kept from the previous frame. Reports each frame's p50 and p95 (`p50_ms`, `p95_ms`).
// - Baseline, DirectPainting: 60 tiles by plain QPainter calls: a rounded rectangle, a hairline
//   border and two lines of text, with no view tree.
// - Memory: the heap the page holds (tree, placed elements, text layouts, display list), as a
//   counter.
// - IconLookup_Cold: the desktop's icon for a PDF at 64 pixels, from a maker made anew (every
//   index.theme read, the file found and decoded); `found` says whether the desktop had one.
// - IconLookup_Cached: the same icon read back from a preview cache that made it before.
// Run pinned to two cores: taskset -c 0,1 build/release/bench/ClipCardBenchmark
#include "OffscreenQtApplication.h"
#include "PreviewFrames.h"

#include "TavloDesign/TavloTextScale.h"
#include "TavloPreviews/ClipPreview.h"
#include "TavloPreviews/DesktopIconMaker.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Desktop/IconThemeLookup.h"
#include "Platform/UI/Layout/Grid.h"
#include "Platform/UI/Text/QtFonts.h"
#include "Platform/UI/Drawing/Shape.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

namespace tavlo {
namespace {

constexpr std::size_t cardColumns = 6;
constexpr double cardGap = 12;
constexpr ui::Color surface{0.98, 0.98, 0.97, 1};
constexpr ui::Color hairline{0, 0, 0, 0.12};

CardMetrics metricsOf(const benchmark::State& state)
{
    return CardMetrics(bench::densityOf(state), TavloTextScale::medium, std::nullopt);
}

bench::PreviewPage cardPage(const benchmark::State& state)
{
    const CardMetrics metrics = metricsOf(state);
    const double rows = static_cast<double>((bench::previewCount + cardColumns - 1) / cardColumns);
    const double columns = static_cast<double>(cardColumns);
    const ui::Size size{columns * metrics.size.width + (columns - 1) * cardGap, rows * metrics.size.height + (rows - 1) * cardGap};
    return {metrics.density, size, [radius = metrics.preset().radius](const std::vector<ClipSummary>& clips) {
                std::vector<ui::View> rows;
                for (std::size_t start = 0; start < clips.size(); start += cardColumns) {
                    std::vector<ui::View> cells;
                    for (std::size_t index = start; index < std::min(start + cardColumns, clips.size()); ++index)
                        cells.push_back(ui::View(ClipPreview{clips[index], std::nullopt, PreviewStyle::card})
                                            .background(ui::RoundedRectangle(radius).fill(surface))
                                            .overlay(ui::RoundedRectangle(radius).strokeBorder(hairline, 1)));
                    rows.push_back(ui::GridRow(std::move(cells)));
                }
                return ui::Grid({.alignment = ui::Alignment::topLeading, .horizontalSpacing = cardGap, .verticalSpacing = cardGap},
                                std::move(rows));
            }};
}

void BM_ColdFirstFrame(benchmark::State& state)
{
    bench::coldFirstFrames(state, cardPage(state));
}

void BM_Frame(benchmark::State& state)
{
    bench::frames(state, cardPage(state));
}

void BM_Baseline_DirectPainting(benchmark::State& state)
{
    offscreenQtApplication(); // before the fonts
    const CardMetrics metrics = metricsOf(state);
    const double radius = metrics.preset().radius;
    const QFont title = ui::qtFont(ui::Font::system(13));
    const QFont meta = ui::qtFont(ui::Font::system(11));
    const QFontMetricsF titleMetrics(title);
    bench::directPaintingFrames(state, cardPage(state).size, [&](QPainter& painter, const std::vector<ClipSummary>& clips) {
        for (std::size_t index = 0; index < clips.size(); ++index) {
            const QRectF tile(static_cast<double>(index % cardColumns) * (metrics.size.width + cardGap),
                              static_cast<double>(index / cardColumns) * (metrics.size.height + cardGap), metrics.size.width,
                              metrics.size.height);
            QPainterPath outline;
            outline.addRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
            painter.fillPath(outline, QColor(250, 250, 247));
            painter.strokePath(outline, QPen(QColor(0, 0, 0, 30), 1));
            painter.setPen(bench::baselineTint(index).darker(250));
            painter.setFont(title);
            const QString text = QString::fromStdString(clips[index].previewText).section(QLatin1Char('\n'), 0, 0);
            painter.drawText(QPointF(tile.left() + 12, tile.top() + 22), titleMetrics.elidedText(text, Qt::ElideRight, tile.width() - 24));
            painter.setPen(QColor(0, 0, 0, 140));
            painter.setFont(meta);
            painter.drawText(QPointF(tile.left() + 12, tile.bottom() - 12), QStringLiteral("2 min. ago · 12 lines"));
        }
    });
}

void BM_Memory(benchmark::State& state)
{
    bench::pageMemory(state, cardPage(state), "page_KB");
}

const ClipPreviewCache::IconKey pdfIcon = ClipPreviewCache::IconKey::fileType("pdf", 64);

void BM_IconLookup_Cold(benchmark::State& state)
{
    offscreenQtApplication();
    bool found = false;
    for (auto _ : state) {
        const ClipPreviewCache::IconMaker maker = desktopIconMaker(IconThemeSettings::standard("Adwaita"), {});
        found = maker(pdfIcon).has_value();
    }
    state.counters["found"] = found;
}

void BM_IconLookup_Cached(benchmark::State& state)
{
    offscreenQtApplication();
    ManualExecutor background;
    const auto cache = ClipPreviewCache::make(ClipPreviewCache::Options{
        .background = &background,
        .iconMaker = desktopIconMaker(IconThemeSettings::standard("Adwaita"), {}),
    });
    TaskHandle made =
        spawn(background, [](std::shared_ptr<ClipPreviewCache> cache) -> Task<void> { co_await cache->icon(pdfIcon); }(cache));
    background.runUntilIdle();
    for (auto _ : state)
        benchmark::DoNotOptimize(cache->cachedIcon(pdfIcon));
    state.counters["found"] = cache->cachedIcon(pdfIcon).has_value();
}

BENCHMARK(BM_Baseline_DirectPainting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconLookup_Cold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IconLookup_Cached)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
