// Selection, focus and shape resolution in a panel page of 60 rows, with fakes behind the panel
// model (nothing here reaches storage): each focus move recomputes the focused clip's paste shapes,
// and the paste target is a terminal, so resolution walks the whole chain to the built-in table.
//
// Every operation is timed call by call; p50 and p95 are reported per call. The baseline, measured
// in the same run, builds the identifier set and the ordered vector of the 60 rows directly, which
// is the least any selection of the page costs.
#include "BenchSupport.h"

#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeSearchSession.h"
#include "DomainFakes/SampleSummaries.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Text/Calendar.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelModelShapes.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <unordered_set>

namespace tavlo {
namespace {

constexpr std::uint32_t rowCount = 60;

struct FixedTime final : TimeSource {
    Timestamp now() const override { return Timestamp(1'700'000'000'000); }
};

struct Panel {
    Panel()
    {
        const auto time = std::make_shared<FixedTime>();
        PanelServices services{
            .clips = std::make_shared<testing::FakeClipStore>(),
            .session = std::make_shared<testing::FakeSearchSession>(),
            .parser = QueryParser({}, {}, {}, time, Calendar("UTC", "en_US")),
            .time = time,
        };
        std::vector<ClipSummary> page;
        for (std::uint32_t number = 1; number <= rowCount; ++number)
            page.push_back(testing::summary(number, "row " + std::to_string(number)));
        model = PanelModel::make(std::move(services), nullptr, std::move(page), AppIdentity{"org.gnome.Terminal", "Terminal"}, main,
                                 SystemContinuousClock::shared());
        main.runUntilIdle();
    }
    ~Panel()
    {
        model.reset();
        main.runUntilIdle();
    }

    ClipID row(std::int64_t index) const { return model->results.get()[static_cast<std::size_t>(index % rowCount)].id; }

    ManualExecutor main;
    std::shared_ptr<PanelModel> model;
};

// Times `operation(iteration)` once per benchmark iteration after the untimed `setup(iteration)`.
void timedOperation(benchmark::State& state, const std::function<void(Panel&, std::int64_t)>& setup,
                    const std::function<void(Panel&, std::int64_t)>& operation)
{
    Panel panel;
    const auto milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t iteration) {
            setup(panel, iteration);
            panel.main.runUntilIdle();
            return iteration;
        },
        [&](std::int64_t iteration) { operation(panel, iteration); });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}

void nothing(Panel&, std::int64_t)
{
}

// Through all 60 rows and back to the first, one move per call.
void BM_MoveFocus(benchmark::State& state)
{
    timedOperation(state, nothing, [](Panel& panel, std::int64_t iteration) {
        panel.model->moveFocus(iteration % rowCount == 0 ? FocusMove::first() : FocusMove::next());
    });
}

void BM_SelectRange(benchmark::State& state)
{
    timedOperation(
        state,
        [](Panel& panel, std::int64_t) {
            panel.model->clearSelection();
            panel.model->focusClip(panel.row(0));
        },
        [](Panel& panel, std::int64_t) { panel.model->selectRange(panel.row(rowCount - 1)); });
}

// Grows the selection a row at a time from the first row to the last.
void BM_ExtendSelection(benchmark::State& state)
{
    timedOperation(
        state,
        [](Panel& panel, std::int64_t iteration) {
            if (iteration % rowCount != 0)
                return;
            panel.model->clearSelection();
            panel.model->focusClip(panel.row(0));
        },
        [](Panel& panel, std::int64_t) { panel.model->extendSelection(FocusMove::next()); });
}

void BM_ToggleSelection(benchmark::State& state)
{
    timedOperation(state, nothing, [](Panel& panel, std::int64_t iteration) { panel.model->toggleSelection(panel.row(iteration)); });
}

void BM_SelectAll(benchmark::State& state)
{
    timedOperation(
        state, [](Panel& panel, std::int64_t) { panel.model->clearSelection(); },
        [](Panel& panel, std::int64_t) { panel.model->selectAll(); });
}

void BM_OrderedSelection(benchmark::State& state)
{
    timedOperation(
        state, [](Panel& panel, std::int64_t) { panel.model->selectAll(); },
        [](Panel& panel, std::int64_t) { benchmark::DoNotOptimize(panel.model->orderedSelection()); });
}

void BM_ResolveShape(benchmark::State& state)
{
    Panel shared;
    const std::vector<ClipSummary> rows = shared.model->results.get();
    timedOperation(state, nothing, [&rows](Panel& panel, std::int64_t iteration) {
        benchmark::DoNotOptimize(panel.model->shapes().resolve(rows[static_cast<std::size_t>(iteration % rowCount)]));
    });
}

// The identifier set and the vector in row order of the 60 rows, built directly.
void BM_BaselineSetAndVector(benchmark::State& state)
{
    Panel shared;
    const std::vector<ClipSummary> rows = shared.model->results.get();
    timedOperation(state, nothing, [&rows](Panel&, std::int64_t) {
        std::unordered_set<ClipID> selected;
        std::vector<ClipID> ordered;
        ordered.reserve(rows.size());
        for (const ClipSummary& row : rows) {
            selected.insert(row.id);
            ordered.push_back(row.id);
        }
        benchmark::DoNotOptimize(selected);
        benchmark::DoNotOptimize(ordered);
    });
}

constexpr std::int64_t calls = 60 * 100;

BENCHMARK(BM_BaselineSetAndVector)->Iterations(calls)->UseRealTime();
BENCHMARK(BM_MoveFocus)->Iterations(calls)->UseRealTime();
BENCHMARK(BM_SelectRange)->Iterations(calls)->UseRealTime();
BENCHMARK(BM_ExtendSelection)->Iterations(calls)->UseRealTime();
BENCHMARK(BM_ToggleSelection)->Iterations(calls)->UseRealTime();
BENCHMARK(BM_SelectAll)->Iterations(calls)->UseRealTime();
BENCHMARK(BM_OrderedSelection)->Iterations(calls)->UseRealTime();
BENCHMARK(BM_ResolveShape)->Iterations(calls)->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
