// Cost of a frame of the view layer on the palette's clip list: 60 rows of 44 points, each a
// type badge of 18 points at 14 from the leading edge, a title cut in the middle, a meta line of
// monospaced digits, a "Ctrl+1" key plate and a trailing symbol. A frame evaluates the rows, lays
// them out, builds the display list and paints the 820 × 500-point viewport at 2x into an image.
//
// - ColdFrame: the first frame, with no shaped text and no painting caches.
// - Frame: every row evaluated anew (each frame hands the tree rows that differ from the last),
//   laid out, drawn and painted; texts that did not change keep their layouts from the previous
//   frame, as the tree and the measurer keep them.
// - OneRowHovered: one row's hover state changes; that row alone is evaluated again.
// - FrameWithSemanticPass: Frame, and the accessibility tree built after each layout, as while
//   an assistive technology listens. Frame itself runs with animations idle and no semantic pass.
// - FrameWithFocusedRow: Frame with every row focusable and the first one focused, its ring
//   drawn; to compare with Frame in the same run.
// - Baseline, DirectPainting: the rows visible in the viewport drawn by plain QPainter calls, with
//   the same fonts and elision, and no view tree.
//
// Focus and errands, without painting:
// - FocusStep: Tab among 1,000 focusable rows, routed as a key press; the p50 and p99 of one move
//   are reported as counters (the evaluation and layout it leads to run between the moves).
// - SelectionInRowsWithActions, SelectionInRowsWithoutActions: 200 rows, each with two actions
//   sent as errands (or with none), and the selection moved by one row: the evaluation and the
//   layout that follow.
//
// Memory: the heap in use (glibc's counters, so Qt's allocations count too) for the tree, its
// placed elements, the display list and the shaped lines of the 60 rows, reported as a counter.
// Run pinned to two cores: taskset -c 0,1 build/release/bench/ViewLayerBenchmark
#include "OffscreenQtApplication.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Errand.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Text/QtFonts.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Drawing/SymbolCatalog.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"
#include "Platform/UI/Layout/ZStack.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

constexpr std::size_t rowCount = 60;
constexpr Size viewport{820, 500};
constexpr double rowHeight = 44;
constexpr double scale = 2;

constexpr Color primaryInk{0, 0, 0, 0.86};
constexpr Color secondaryInk{0, 0, 0, 0.64};
constexpr Color tertiaryInk{0, 0, 0, 0.48};
constexpr Color well{0, 0, 0, 0.04};
constexpr Color hairline{0, 0, 0, 0.1};
constexpr Color hoverFill{0, 0, 0, 0.06};
constexpr Color focusRing{0.2, 0.45, 0.95, 0.6};

struct RowData {
    std::string symbol;
    Color ink;
    Color fill;
    std::string title;
    std::string meta;
    std::string key;
};

std::vector<RowData> rowData()
{
    static const char* symbols[] = {"text.alignleft", "link", "photo", "chevron.left.forwardslash.chevron.right", "doc", "swatchpalette"};
    std::vector<RowData> rows;
    for (std::size_t index = 0; index < rowCount; ++index) {
        double hue = static_cast<double>(index % 6) / 6;
        rows.push_back(
            {symbols[index % 6], Color{0.2 + hue / 2, 0.3, 0.7 - hue / 2, 1}, Color{0.2 + hue / 2, 0.3, 0.7 - hue / 2, 0.16},
             "https://example.com/articles/" + std::to_string(index) + "/notes-from-the-design-review-about-the-release-schedule",
             std::to_string(index % 60) + " min ago · Text Editor · " + std::to_string(1000 + 37 * index) + " characters",
             "Ctrl+" + std::to_string(index % 9 + 1)});
    }
    return rows;
}

View keyPlate(const std::string& key)
{
    return Text(key)
        .font(Font::system(10, Font::Weight::semibold, Font::Design::rounded))
        .foregroundColor(secondaryInk)
        .padding(EdgeInsets{.leading = 4, .trailing = 4})
        .frame(FrameLimits{.minWidth = 16, .minHeight = 16, .maxHeight = 16})
        .background(RoundedRectangle(4).fill(well))
        .overlay(RoundedRectangle(4).strokeBorder(hairline, 0.5));
}

struct PaletteRow {
    RowData data;
    int frame;
    std::optional<State<bool>>* hover;

    View body(Context& context) const
    {
        const bool focused = context.environment(env::isFocused);
        State<bool> hovered = context.state(false);
        if (hover != nullptr)
            hover->emplace(hovered);
        View badge =
            ZStack({RoundedRectangle(5).fill(data.fill), Symbol(data.symbol, 10, Font::Weight::semibold).foregroundColor(data.ink)})
                .frame(FixedFrame{18, 18});
        View texts = VStack({.alignment = HorizontalAlignment::leading, .spacing = 1},
                            {Text(data.title).font(Font::system(13)).foregroundColor(primaryInk).truncationMode(TruncationMode::middle),
                             Text(data.meta).font(Font::system(11).monospacedDigit()).foregroundColor(secondaryInk)});
        return HStack(
                   {.spacing = 10},
                   {badge, texts.lineLimit(1), Spacer(0), keyPlate(data.key), Symbol("chevron.forward", 11).foregroundColor(tertiaryInk)})
            .padding(EdgeInsets{.leading = 14, .trailing = 12})
            .frame(FrameLimits{
                .maxWidth = Proposal::infinity, .minHeight = rowHeight, .maxHeight = rowHeight, .alignment = Alignment::leading})
            .background(RoundedRectangle(8).fill(hovered.get() ? hoverFill : Color{0, 0, 0, 0}))
            .overlay(focused ? RoundedRectangle(8).strokeBorder(focusRing, 2) : View());
    }
    bool operator==(const PaletteRow& other) const
    {
        return frame == other.frame && data.title == other.data.title && data.key == other.data.key;
    }
};

View rows(const std::vector<RowData>& data, int frame = 0, std::optional<State<bool>>* firstHover = nullptr, bool focusable = false)
{
    std::vector<KeyedView> keyed;
    for (std::size_t index = 0; index < data.size(); ++index) {
        View row = PaletteRow{data[index], frame, index == 0 ? firstHover : nullptr};
        if (focusable)
            row = row.focusable().focused(Binding<bool>::constant(index == 0));
        keyed.push_back({ViewID(index), row});
    }
    return VStack({.spacing = 0}, {ForEach(std::move(keyed))});
}

// One frame of a tree: laid out for the viewport's width, drawn, painted.
RasterImage paint(ViewTree& tree, OffscreenRenderer& renderer)
{
    tree.layout({viewport.width, std::nullopt});
    return renderer.render(tree.displayList(), {{0, 0}, viewport}, {.scale = scale, .background = {1, 1, 1, 1}});
}

QGuiApplication& application()
{
    return offscreenQtApplication();
}

void BM_ColdFrame(benchmark::State& state)
{
    application();
    std::vector<RowData> data = rowData();
    ManualExecutor executor;
    for (auto _ : state) {
        QtTextMeasurer measurer;
        OffscreenRenderer renderer(measurer);
        ViewTree tree(rows(data), executor, measurer);
        benchmark::DoNotOptimize(paint(tree, renderer));
    }
}

// What frames after the first share: the rows, an executor, and a measurer and renderer that
// keep what earlier frames shaped and cached.
struct Painting {
    QGuiApplication& running = application();
    std::vector<RowData> data = rowData();
    ManualExecutor executor;
    QtTextMeasurer measurer;
    OffscreenRenderer renderer{measurer};
};

void BM_Frame(benchmark::State& state)
{
    Painting painting;
    int frame = 0;
    ViewTree tree(rows(painting.data, frame), painting.executor, painting.measurer);
    paint(tree, painting.renderer);
    for (auto _ : state) {
        tree.setRoot(rows(painting.data, ++frame));
        benchmark::DoNotOptimize(paint(tree, painting.renderer));
    }
}

void BM_FrameWithFocusedRow(benchmark::State& state)
{
    Painting painting;
    int frame = 0;
    ViewTree tree(rows(painting.data, frame, nullptr, true), painting.executor, painting.measurer);
    paint(tree, painting.renderer);
    painting.executor.runUntilIdle();
    for (auto _ : state) {
        tree.setRoot(rows(painting.data, ++frame, nullptr, true));
        benchmark::DoNotOptimize(paint(tree, painting.renderer));
    }
}

void BM_FrameWithSemanticPass(benchmark::State& state)
{
    Painting painting;
    int frame = 0;
    ViewTree tree(rows(painting.data, frame), painting.executor, painting.measurer);
    paint(tree, painting.renderer);
    for (auto _ : state) {
        tree.setRoot(rows(painting.data, ++frame));
        benchmark::DoNotOptimize(paint(tree, painting.renderer));
        benchmark::DoNotOptimize(tree.accessibility());
    }
}

void BM_OneRowHovered(benchmark::State& state)
{
    Painting painting;
    std::optional<State<bool>> hover;
    ViewTree tree(rows(painting.data, 0, &hover), painting.executor, painting.measurer);
    paint(tree, painting.renderer);
    for (auto _ : state) {
        hover->set(!hover->get());
        painting.executor.runUntilIdle();
        benchmark::DoNotOptimize(paint(tree, painting.renderer));
    }
}

QColor qtColor(Color color)
{
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green), static_cast<float>(color.blue),
                            static_cast<float>(color.alpha));
}

void BM_DirectPainting(benchmark::State& state)
{
    application();
    QtTextMeasurer measurer; // registers the fonts
    std::vector<RowData> data = rowData();
    QFont title = qtFont(Font::system(13));
    QFont meta = qtFont(Font::system(11));
    QFont key = qtFont(Font::system(10, Font::Weight::semibold, Font::Design::rounded));
    QFont symbols("Material Icons");
    symbols.setPixelSize(12);
    QFontMetricsF titleMetrics(title);
    for (auto _ : state) {
        QImage image(static_cast<int>(viewport.width * scale), static_cast<int>(viewport.height * scale),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        for (std::size_t index = 0; index * rowHeight < viewport.height; ++index) {
            const RowData& row = data[index];
            double top = static_cast<double>(index) * rowHeight;
            QPainterPath badge;
            badge.addRoundedRect(QRectF(14, top + 13, 18, 18), 5, 5);
            painter.fillPath(badge, qtColor(row.fill));
            painter.setFont(symbols);
            painter.setPen(qtColor(row.ink));
            painter.drawText(QRectF(14, top + 13, 18, 18), Qt::AlignCenter, QString(QChar(0xe8ee)));
            painter.setFont(title);
            painter.setPen(qtColor(primaryInk));
            painter.drawText(QPointF(42, top + 19), titleMetrics.elidedText(QString::fromStdString(row.title), Qt::ElideMiddle, 680));
            painter.setFont(meta);
            painter.setPen(qtColor(secondaryInk));
            painter.drawText(QPointF(42, top + 34), QString::fromStdString(row.meta));
            QPainterPath plate;
            plate.addRoundedRect(QRectF(740, top + 14, 40, 16), 4, 4);
            painter.fillPath(plate, qtColor(well));
            painter.strokePath(plate, QPen(qtColor(hairline), 0.5));
            painter.setFont(key);
            painter.drawText(QRectF(740, top + 14, 40, 16), Qt::AlignCenter, QString::fromStdString(row.key));
            painter.setFont(symbols);
            painter.setPen(qtColor(tertiaryInk));
            painter.drawText(QRectF(790, top + 14, 16, 16), Qt::AlignCenter, QString(QChar(0xe5cc)));
        }
        painter.end();
        benchmark::DoNotOptimize(image);
    }
}

// The heap the rows take: `heapBytes` in all, of which `treeBytes` are the evaluated and placed
// tree with its text layouts (measured as what a second tree of the same rows adds), `textBytes`
// the measurer's shaped lines and `displayListBytes` the display list.
void BM_Memory(benchmark::State& state)
{
    application();
    std::vector<RowData> data = rowData();
    ManualExecutor executor;
    {
        // Qt loads its font engines on first use and keeps them for the process: not the rows' own.
        QtTextMeasurer warm;
        ViewTree tree(rows(data), executor, warm);
        tree.layout({viewport.width, std::nullopt});
    }
    for (auto _ : state) {
        std::size_t start = mallinfo2().uordblks;
        auto measurer = std::make_unique<QtTextMeasurer>();
        auto tree = std::make_unique<ViewTree>(rows(data), executor, *measurer);
        tree->layout({viewport.width, std::nullopt});
        std::size_t laidOut = mallinfo2().uordblks;
        DisplayList list = tree->displayList();
        std::size_t drawn = mallinfo2().uordblks;
        auto second = std::make_unique<ViewTree>(rows(data), executor, *measurer);
        second->layout({viewport.width, std::nullopt});
        std::size_t treeAlone = mallinfo2().uordblks - drawn;
        state.counters["heapBytes"] = static_cast<double>(drawn - start);
        state.counters["displayListBytes"] = static_cast<double>(drawn - laidOut);
        state.counters["treeBytes"] = static_cast<double>(treeAlone);
        state.counters["textBytes"] = static_cast<double>(laidOut - start - treeAlone);
        state.counters["displayItems"] = static_cast<double>(list.items.size());
    }
}

// A row of the focus and errand benchmarks: a title, a remove button and, when it acts, two
// errands its taps send.
struct ListRow {
    int id;
    bool isSelected;
    std::optional<Errand> choose;
    std::optional<Errand> remove;

    View body(Context& context) const
    {
        const ErrandSender send = context.environment(env::errandSender);
        View title = Text("Row " + std::to_string(id)).frame(FrameLimits{.maxWidth = Proposal::infinity, .alignment = Alignment::leading});
        View close = Text("×");
        if (choose)
            title = title.onTap([send, choose = *choose](int, EventModifiers) { send.send(choose); });
        if (remove)
            close = close.onTap([send, remove = *remove](int, EventModifiers) { send.send(remove); });
        return HStack({title, close}).padding(4).background(RoundedRectangle(6).fill(isSelected ? hoverFill : Color{0, 0, 0, 0}));
    }
    bool operator==(const ListRow&) const = default;
};

struct Choose {
    int id;
    bool operator==(const Choose&) const = default;
};

struct Remove {
    int id;
    bool operator==(const Remove&) const = default;
};

// 200 rows whose selection lives in the list's state; rows act through errands when `acting`.
struct RowList {
    bool acting;
    std::optional<State<int>>* selection;

    View body(Context& context) const
    {
        const State<int> selected = context.state(0);
        selection->emplace(selected);
        std::vector<KeyedView> keyed;
        for (int id = 0; id < 200; ++id) {
            keyed.push_back({ViewID(static_cast<std::size_t>(id)),
                             ListRow{id, id == *selected, acting ? std::optional<Errand>(Choose{id}) : std::nullopt,
                                     acting ? std::optional<Errand>(Remove{id}) : std::nullopt}});
        }
        return VStack({.spacing = 0}, {ForEach(std::move(keyed))})
            .modifier(onErrand<Choose>([selected](const Choose& choose) { selected.set(choose.id); }))
            .modifier(onErrand<Remove>([](const Remove&) {}));
    }
    bool operator==(const RowList&) const = default;
};

void moveSelection(benchmark::State& state, bool acting)
{
    const FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    std::optional<State<int>> selection;
    ViewTree tree(RowList{acting, &selection}, executor, measurer);
    tree.layout({viewport.width, std::nullopt});
    int selected = 0;
    for (auto _ : state) {
        selected = (selected + 1) % 200;
        selection->set(selected);
        executor.runUntilIdle();
        benchmark::DoNotOptimize(tree.layout({viewport.width, std::nullopt}));
    }
}

void BM_SelectionInRowsWithActions(benchmark::State& state)
{
    moveSelection(state, true);
}

void BM_SelectionInRowsWithoutActions(benchmark::State& state)
{
    moveSelection(state, false);
}

void BM_FocusStep(benchmark::State& state)
{
    const FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    std::vector<KeyedView> keyed;
    for (std::size_t index = 0; index < 1000; ++index)
        keyed.push_back({ViewID(index), Text("Row " + std::to_string(index)).frame(FixedFrame{.height = 20}).focusable()});
    ViewTree tree(VStack({.spacing = 0}, {ForEach(std::move(keyed))}), executor, measurer);
    tree.layout({viewport.width, std::nullopt});
    EventRouter router(tree);
    const KeyPress tab{.key = KeyPress::Key::tab};
    std::vector<double> moves;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(router.keyPressed(tab));
        moves.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        executor.runUntilIdle();
        tree.layout({viewport.width, std::nullopt});
        state.ResumeTiming();
    }
    std::sort(moves.begin(), moves.end());
    state.counters["p50_ms"] = moves[moves.size() / 2];
    state.counters["p99_ms"] = moves[moves.size() * 99 / 100];
}

BENCHMARK(BM_DirectPainting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithFocusedRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithSemanticPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneRowHovered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FocusStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionInRowsWithActions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionInRowsWithoutActions)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavlo::ui

BENCHMARK_MAIN();
