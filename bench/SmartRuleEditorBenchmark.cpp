// The smart-rule editor's live count over the cached text library of 1,000,000 clips.
// - BM_EditToCount: one edit of the draft until the footer's count is set, through the editor
//   model, the organization model and the library's search. The 0.25 s debounce is a wait, not
//   work: the virtual clock passes it at once.
// - BM_Baseline_CountRuleMatches: the bare `countRuleMatches` of the same rules, same run.
// Both for a kind rule (Type is Text, then Text or Link) and a text rule (Text contains "budget",
// then "review"); each iteration swaps the value, as an edit does. Target: the edit's p95 within
// 2 ms of the bare count's. Run it held to two cores: taskset -c 6,7 SmartRuleEditorBenchmark.
#include "BenchSupport.h"
#include "PreviewPanel.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Organization/SmartRuleEditorModel.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace tavlo {
namespace {

constexpr std::int64_t libraryClips = 1'000'000;

using Value = SmartRuleDraft::Value;

double millisecondsSince(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void reportPercentiles(benchmark::State& state, std::vector<double> milliseconds)
{
    std::ranges::sort(milliseconds);
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}

// The two values an iteration swaps between, for the kind rule (0) or the text rule (1).
Value valueOf(std::int64_t ruleCase, bool second)
{
    if (ruleCase == 0) {
        Value kinds = Value::ofCase(Value::Case::kinds);
        kinds.kinds = second ? std::vector{ContentKind::text, ContentKind::link} : std::vector{ContentKind::text};
        return kinds;
    }
    return Value::ofString(Value::Case::text, second ? "review" : "budget");
}

std::filesystem::path copiedLibrary(const std::filesystem::path& folder)
{
    const std::filesystem::path copy = folder / "Tavlo.sqlite";
    bench::copyLibrary(bench::textLibrary(TAVLO_BENCH_CACHE_DIR, libraryClips), copy);
    return copy;
}

// The panel's application model counting through a copy of the cached library's search.
struct CountingEditor {
    bench::ScratchFolder folder{"smartrule"};
    std::shared_ptr<const TimeSource> time = std::make_shared<SystemTimeSource>();
    std::shared_ptr<TavloDatabase> database = TavloDatabase::open(copiedLibrary(folder.path()), false);
    std::shared_ptr<SearchRepository> search = std::make_shared<SearchRepository>(database, *time);
    bench::PreviewPanel panel;
    std::shared_ptr<OrganizationUIState> state = std::make_shared<OrganizationUIState>();
    std::shared_ptr<SmartRuleEditorModel> editor;
    std::optional<TaskHandle> counting;

    explicit CountingEditor(std::int64_t ruleCase)
    {
        panel.app->organization = OrganizationModel::make(nullptr, time, {}, {}, panel.main, {.search = search});
        const OrganizationUIState::SmartRuleRequest request{};
        state->sheet.set(request);
        editor = SmartRuleEditorModel::make(
            {.app = panel.app, .state = state, .clock = panel.clock, .main = panel.main, .startOfToday = [] { return Timestamp(0); }},
            request);
        edit(valueOf(ruleCase, false));
    }

    ~CountingEditor()
    {
        if (counting)
            counting->cancel();
        editor.reset();
        panel.controller.reset();
        bench::runMainUntil(panel.main, [] { return true; });
    }

    // What the sheet does on an edit: a new value in the first row, the running count cancelled and
    // a new one started; then the debounce passed and the count awaited.
    void edit(const Value& value)
    {
        editor->editRow(editor->draft.get().rows.front().id, [&](SmartRuleDraft::Row& row) { row.value = value; });
        if (counting)
            counting->cancel();
        counting = spawn(panel.main, SmartRuleEditorModel::recount(editor));
        panel.main.runUntilIdle();
        panel.clock.advance(SmartRuleEditorModel::countDebounce);
        bench::runMainUntil(panel.main, [&] { return !editor->isCounting.get(); });
    }
};

void BM_EditToCount(benchmark::State& state)
{
    CountingEditor counting(state.range(0));
    bool second = true;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        counting.edit(valueOf(state.range(0), second));
        milliseconds.push_back(millisecondsSince(begin));
        benchmark::DoNotOptimize(counting.editor->matchCount.get());
        second = !second;
    }
    reportPercentiles(state, std::move(milliseconds));
    state.counters["count"] = static_cast<double>(counting.editor->matchCount.get().value_or(-1));
}
BENCHMARK(BM_EditToCount)->Arg(0)->Arg(1)->ArgName("textRule")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

void BM_Baseline_CountRuleMatches(benchmark::State& state)
{
    CountingEditor counting(state.range(0));
    bool second = true;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        SmartRuleDraft draft = counting.editor->draft.get();
        draft.rows.front().value = valueOf(state.range(0), second);
        std::optional<std::int64_t> count;
        spawnDetached(counting.panel.main,
                      [](std::shared_ptr<OrganizationModel> organization, SmartRule rule, std::optional<std::int64_t>* into) -> Task<void> {
                          *into = co_await organization->countRuleMatches(std::move(rule));
                      }(counting.panel.app->organization, draft.rule(), &count));
        bench::runMainUntil(counting.panel.main, [&] { return count.has_value(); });
        milliseconds.push_back(millisecondsSince(begin));
        benchmark::DoNotOptimize(count);
        second = !second;
    }
    reportPercentiles(state, std::move(milliseconds));
}
BENCHMARK(BM_Baseline_CountRuleMatches)->Arg(0)->Arg(1)->ArgName("textRule")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
