// The clip cells' share of a scrolled frame, over the panel controller of the design-time model
// with 60 visible clips of mixed kinds, 100 pinboards and every clip's detail loaded (each clip on
// three pinboards, with two tags), hints showing and a multi-selection of three.
//
// - CellState: the cell states of the 60 clips (target ≤ 1 ms); FocusChanged: the same after the
//   focus moved to another clip. Baseline, StatesFromPrecomputed: the 60 states assembled from
//   values computed before the loop.
// - AccessibilityLabel: the screen-reader labels of the 60 cells, chrome and descriptor included
//   (target ≤ 2 ms).
// - CellsFrame: 60 cells (title with the query's matches marked, meta line, selection ring,
//   screen-reader actions and label) evaluated from their cell states, laid out and painted at 2x
//   (target ≤ 16 ms on two cores). Baseline, DirectPainting: the same rectangles and titles drawn
//   by QPainter calls.
// Run pinned: taskset -c 2 for the states and labels, taskset -c 2,3 for the frames.
#include "OffscreenQtApplication.h"
#include "PreviewFrames.h"
#include "PreviewPanel.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Log/Logger.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Text/QtFonts.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSelectionRingModifier.h"
#include "TavloPanelUI/Clips/ClipAccessibilityActions.h"
#include "TavloPanelUI/Clips/ClipCellState.h"
#include "TavloPanelUI/Clips/ClipChrome.h"
#include "TavloPanelUI/Clips/HighlightedTitle.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloSupport/TimeSource.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

namespace tavlo {
namespace {

constexpr std::size_t pinboardCount = 100;
constexpr double cellWidth = 420;
constexpr double cellHeight = 44;
constexpr std::size_t cellsPerColumn = 20;

UUID numbered(std::uint8_t kind, std::uint32_t number)
{
    UUID::Bytes bytes{};
    bytes[0] = kind;
    for (int index = 0; index < 4; ++index)
        bytes[15 - index] = static_cast<std::uint8_t>(number >> (8 * index));
    return UUID(bytes);
}

struct Panel : bench::PreviewPanel {
    std::vector<ClipSummary> clips = bench::mixedClips(0);

    Panel() : PreviewPanel(std::make_shared<bench::FixedTime>())
    {
        std::vector<Pinboard> pinboards;
        for (std::uint32_t number = 0; number < pinboardCount; ++number)
            pinboards.push_back(Pinboard{.id = PinboardID(numbered(0xB0, number)),
                                         .name = "Board " + std::to_string(number),
                                         .colorToken = std::nullopt,
                                         .symbolName = std::nullopt,
                                         .sortOrder = static_cast<double>(number),
                                         .rule = std::nullopt,
                                         .sort = PinboardSort::manual});
        app->organization->pinboards.set(pinboards);
        std::vector<ClipID> visible;
        for (std::size_t index = 0; index < clips.size(); ++index) {
            ClipDetail detail{.summary = clips[index]};
            for (std::size_t board = 0; board < 3; ++board)
                detail.pinboards.push_back(pinboards[(index * 7 + board * 31) % pinboardCount].id);
            detail.tags = {Tag{TagID(numbered(0xC0, 1)), "work", std::nullopt}, Tag{TagID(numbered(0xC0, 2)), "later", std::nullopt}};
            controller->details.store(clips[index].id, std::move(detail));
            visible.push_back(clips[index].id);
        }
        app->panel->results.set(clips);
        controller->visibleClipIDs.set(visible);
        controller->hintsVisible.set(true);
        app->panel->focused.set(clips[0].id);
        app->panel->setSelection({clips[0].id, clips[4].id, clips[9].id});
        app->panel->selectionOrder.set({clips[4].id, clips[0].id, clips[9].id});
        app->panel->queryText.set("the");
    }
};

Panel& panel()
{
    static Panel* shared = new Panel;
    return *shared;
}

void BM_CellState(benchmark::State& state)
{
    Panel& fixture = panel();
    for (auto _ : state) {
        for (const ClipSummary& clip : fixture.clips)
            benchmark::DoNotOptimize(fixture.controller->cellState(clip));
    }
}

void BM_CellState_FocusChanged(benchmark::State& state)
{
    Panel& fixture = panel();
    std::size_t step = 0;
    for (auto _ : state) {
        fixture.app->panel->focused.set(fixture.clips[++step % fixture.clips.size()].id);
        for (const ClipSummary& clip : fixture.clips)
            benchmark::DoNotOptimize(fixture.controller->cellState(clip));
    }
    fixture.app->panel->focused.set(fixture.clips[0].id);
}

void BM_Baseline_StatesFromPrecomputed(benchmark::State& state)
{
    Panel& fixture = panel();
    std::vector<ClipCellState> precomputed;
    for (const ClipSummary& clip : fixture.clips)
        precomputed.push_back(fixture.controller->cellState(clip));
    for (auto _ : state) {
        for (const ClipCellState& values : precomputed) {
            ClipCellState built;
            built.selection = values.selection;
            built.isFocused = values.isFocused;
            built.order = values.order;
            built.position = values.position;
            built.hintsVisible = values.hintsVisible;
            built.hintSymbol = values.hintSymbol;
            built.detail = values.detail;
            built.boards = values.boards;
            built.query = values.query;
            built.destinationName = values.destinationName;
            built.hoverLift = values.hoverLift;
            benchmark::DoNotOptimize(built);
        }
    }
}

void BM_AccessibilityLabel(benchmark::State& state)
{
    Panel& fixture = panel();
    std::vector<ClipCellState> states;
    for (const ClipSummary& clip : fixture.clips)
        states.push_back(fixture.controller->cellState(clip));
    const Locale english("en_US");
    const Timestamp now(1'700'000'000'000);
    for (auto _ : state) {
        for (std::size_t index = 0; index < fixture.clips.size(); ++index)
            benchmark::DoNotOptimize(
                ClipChrome::make(fixture.controller, fixture.clips[index], states[index]).accessibilityLabel(english, now));
    }
}

ui::View cell(const std::shared_ptr<PanelController>& controller, const ClipSummary& clip)
{
    const ClipCellState state = controller->cellState(clip);
    const ClipChrome chrome = ClipChrome::make(controller, clip, state);
    const Locale english("en_US");
    const std::string title = clip.title.value_or(clip.previewText.substr(0, clip.previewText.find('\n')));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                      {HighlightedTitle{title, state.query, TavloFont::body, TavloColor::textPrimary(), ui::TruncationMode::tail},
                       ui::Text("Text Editor · 2 min. ago")
                           .modifier(tavloFont(TavloFont::meta))
                           .foregroundStyle(TavloColor::textSecondary())
                           .lineLimit(1)})
        .padding(ui::EdgeInsets{.top = 6, .leading = 14, .bottom = 6, .trailing = 14})
        .frame(ui::FixedFrame{cellWidth, cellHeight, ui::Alignment::leading})
        .modifier(TavloSelectionRingModifier{state.selection})
        .modifier(ClipAccessibilityActions{controller, clip})
        .accessibilityLabel(chrome.accessibilityLabel(english, Timestamp(1'700'000'000'000)));
}

bench::PreviewPage cellPage()
{
    const double columns = static_cast<double>(bench::previewCount / cellsPerColumn);
    return {ClipCardDensity::compact,
            {columns * cellWidth, static_cast<double>(cellsPerColumn) * cellHeight},
            [](const std::vector<ClipSummary>& clips) {
                std::vector<ui::View> columns;
                for (std::size_t start = 0; start < clips.size(); start += cellsPerColumn) {
                    std::vector<ui::View> column;
                    for (std::size_t index = start; index < std::min(start + cellsPerColumn, clips.size()); ++index)
                        column.push_back(cell(panel().controller, clips[index]));
                    columns.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(column)));
                }
                return ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 0}, std::move(columns));
            }};
}

void BM_CellsFrame(benchmark::State& state)
{
    offscreenQtApplication();
    panel();
    bench::frames(state, cellPage());
}

void BM_Baseline_DirectPainting(benchmark::State& state)
{
    offscreenQtApplication();
    const bench::PreviewPage page = cellPage();
    const QFont title = ui::qtFont(ui::Font::system(13));
    const QFont meta = ui::qtFont(ui::Font::system(11));
    const QFontMetricsF titleMetrics(title);
    bench::directPaintingFrames(state, page.size, [&](QPainter& painter, const std::vector<ClipSummary>& clips) {
        for (std::size_t index = 0; index < clips.size(); ++index) {
            const double left = static_cast<double>(index / cellsPerColumn) * cellWidth;
            const double top = static_cast<double>(index % cellsPerColumn) * cellHeight;
            QPainterPath ring;
            ring.addRoundedRect(QRectF(left + 1, top + 1, cellWidth - 2, cellHeight - 2), 8, 8);
            painter.setPen(QColor(0, 0, 0, 40));
            painter.drawPath(ring);
            painter.fillRect(QRectF(left + 14, top + 6, 24, 16), QColor(255, 229, 92, 180));
            painter.setPen(QColor(0, 0, 0, 220));
            painter.setFont(title);
            const QString text = QString::fromStdString(clips[index].previewText).section(QLatin1Char('\n'), 0, 0);
            painter.drawText(QPointF(left + 14, top + 19), titleMetrics.elidedText(text, Qt::ElideRight, cellWidth - 28));
            painter.setPen(QColor(0, 0, 0, 140));
            painter.setFont(meta);
            painter.drawText(QPointF(left + 14, top + 35), QStringLiteral("Text Editor · 2 min. ago"));
        }
    });
}

} // namespace
} // namespace tavlo

BENCHMARK(tavlo::BM_Baseline_StatesFromPrecomputed)->Unit(benchmark::kMicrosecond);
BENCHMARK(tavlo::BM_CellState)->Unit(benchmark::kMicrosecond);
BENCHMARK(tavlo::BM_CellState_FocusChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(tavlo::BM_AccessibilityLabel)->Unit(benchmark::kMicrosecond);
BENCHMARK(tavlo::BM_Baseline_DirectPainting)->Unit(benchmark::kMillisecond);
BENCHMARK(tavlo::BM_CellsFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
