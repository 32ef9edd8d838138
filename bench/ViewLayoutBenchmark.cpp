// Cost of the view layer on a list of clip rows as the panel shows them: a type badge, a title cut
// to one line, a meta line that gives way first, and a spacer, in rows of 44 points.
//
// - BuildAndLayOut: a new tree for the rows, evaluated and laid out once (opening the panel).
// - LayOutAgain: one more layout pass of an unchanged tree (a resize).
// - OneRowChanged: one row's state changes, that row alone is evaluated, and the tree is laid out.
// - Baseline, TextAlone: laying out each row's two texts once at the width they end up with, the
//   least text work any layout of these rows needs.
//
// Text is measured by bytes here (0.6 × the size per byte), so the figures are the view layer's
// own work, ICU's line breaking included, and not a font engine's.
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Text/TextLayouter.h"
#include "Platform/UI/Text/TextMeasurer.h"
#include "Platform/UI/ViewTree.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

class ByteAdvanceMeasurer final : public TextMeasurer {
public:
    double advance(std::string_view text, const Font& font, double tracking) const override
    {
        return static_cast<double>(text.size()) * (0.6 * font.size + tracking);
    }
    double lineHeight(const Font& font) const override { return 1.2 * font.size; }
};

struct Row {
    std::string title;
    std::string meta;
    std::optional<State<bool>>* hover;

    View body(Context& context) const
    {
        State<bool> hovered = context.state(false);
        if (hover != nullptr)
            hover->emplace(hovered);
        return HStack({.spacing = 10},
                      {RoundedRectangle(6).frame({.width = 20, .height = 20}),
                       VStack({.alignment = HorizontalAlignment::leading, .spacing = 1},
                              {Text(title).font(Font::system(13, hovered.get() ? Font::Weight::semibold : Font::Weight::regular)),
                               Text(meta).font(Font::system(11)).layoutPriority(-1)}),
                       Spacer(0)})
            .lineLimit(1)
            .padding({.leading = 14})
            .frame({.maxWidth = Proposal::infinity, .minHeight = 44, .maxHeight = 44, .alignment = Alignment::leading});
    }
    bool operator==(const Row&) const = default;
};

struct Rows {
    std::vector<Row> rows;

    explicit Rows(std::size_t count, std::optional<State<bool>>* firstHover)
    {
        for (std::size_t index = 0; index < count; ++index) {
            rows.push_back({"Clip " + std::to_string(index) + ": notes from the design review about the release schedule",
                            "Text Editor · " + std::to_string(index % 60) + " min ago · 1,204 characters",
                            index == 0 ? firstHover : nullptr});
        }
    }

    View view() const
    {
        std::vector<KeyedView> keyed;
        for (std::size_t index = 0; index < rows.size(); ++index)
            keyed.push_back({ViewID(index), rows[index]});
        return VStack({.spacing = 0}, {ForEach(std::move(keyed))});
    }
};

constexpr Proposal panel{600.0, std::nullopt};

void BM_BuildAndLayOut(benchmark::State& state)
{
    ByteAdvanceMeasurer measurer;
    ManualExecutor executor;
    Rows rows(static_cast<std::size_t>(state.range(0)), nullptr);
    for (auto _ : state) {
        ViewTree tree(rows.view(), executor, measurer);
        benchmark::DoNotOptimize(tree.layout(panel));
    }
}

void BM_LayOutAgain(benchmark::State& state)
{
    ByteAdvanceMeasurer measurer;
    ManualExecutor executor;
    Rows rows(static_cast<std::size_t>(state.range(0)), nullptr);
    ViewTree tree(rows.view(), executor, measurer);
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.layout(panel));
}

void BM_OneRowChanged(benchmark::State& state)
{
    ByteAdvanceMeasurer measurer;
    ManualExecutor executor;
    std::optional<State<bool>> hover;
    Rows rows(static_cast<std::size_t>(state.range(0)), &hover);
    ViewTree tree(rows.view(), executor, measurer);
    tree.layout(panel);
    for (auto _ : state) {
        hover->set(!hover->get());
        executor.runUntilIdle();
        benchmark::DoNotOptimize(tree.layout(panel));
    }
}

void BM_TextAlone(benchmark::State& state)
{
    ByteAdvanceMeasurer measurer;
    Rows rows(static_cast<std::size_t>(state.range(0)), nullptr);
    TextAttributes title{.font = Font::system(13), .lineLimit = 1};
    TextAttributes meta{.font = Font::system(11), .lineLimit = 1};
    for (auto _ : state) {
        for (const Row& row : rows.rows) {
            benchmark::DoNotOptimize(layoutText(row.title, title, {556.0, 44.0}, measurer));
            benchmark::DoNotOptimize(layoutText(row.meta, meta, {556.0, 44.0}, measurer));
        }
    }
}

BENCHMARK(BM_TextAlone)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildAndLayOut)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOutAgain)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneRowChanged)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavlo::ui

BENCHMARK_MAIN();
