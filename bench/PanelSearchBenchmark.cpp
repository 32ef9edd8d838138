// Keystroke to applied first page through the panel model, with the real search session, parser
// and search repository, in the search benchmark's libraries of 100,000 and 1,000,000 clips.
//
// Each iteration types the query into a panel that shows the warm list (the text cleared, untimed)
// and times until the model has applied the session's first page. The session's relevance debounce
// is zero, so the figures hold what lies beyond it. The baseline, measured in the same run, is the
// bare `SearchRepository.search` page of the same parsed query; the model's share is the difference.
// Warm paging times growing the warm list from 200 rows to 1,000 a page at a time. Run it held to
// two cores: taskset -c 0,1.
#include "BenchSupport.h"
#include "SearchLibrary.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Text/Calendar.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloSearch/SearchSession.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <mutex>

namespace tavlo {
namespace {

struct FixedTime final : TimeSource {
    Timestamp now() const override { return bench::searchBenchNow(); }
};

// The library of `count` clips with the repositories the panel reaches it through, opened once.
struct OpenLibrary {
    explicit OpenLibrary(std::int64_t count)
        : database(TavloDatabase::open(bench::searchLibrary(TAVLO_BENCH_CACHE_DIR, count), false)),
          search(std::make_shared<SearchRepository>(database, *time)),
          clips(std::make_shared<ClipRepository>(database, BlobStore(std::filesystem::path(TAVLO_BENCH_CACHE_DIR) / "no-blobs"), *time,
                                                 nullptr))
    {
    }

    static OpenLibrary& of(std::int64_t count)
    {
        static std::mutex opening;
        static std::map<std::int64_t, std::unique_ptr<OpenLibrary>> libraries;
        const std::lock_guard lock(opening);
        std::unique_ptr<OpenLibrary>& library = libraries[count];
        if (!library)
            library = std::make_unique<OpenLibrary>(count);
        return *library;
    }

    std::shared_ptr<const TimeSource> time = std::make_shared<FixedTime>();
    std::shared_ptr<TavloDatabase> database;
    std::shared_ptr<SearchRepository> search;
    std::shared_ptr<ClipRepository> clips;
};

QueryParser makeParser(const OpenLibrary& library)
{
    return QueryParser({}, {}, {}, library.time, Calendar("UTC", "en_US"));
}

// A panel model over the library, on a main executor the benchmark runs by hand.
struct Panel {
    explicit Panel(OpenLibrary& library)
    {
        const QueryParser parser = makeParser(library);
        PanelServices services{
            .clips = library.clips,
            .search = library.search,
            .session = SearchSession::make(library.search, parser, SearchQuery::defaultLimit, Duration::zero(), library.time, pool,
                                           SystemContinuousClock::shared()),
            .parser = parser,
            .time = library.time,
        };
        auto recent = syncWait(library.clips->recentSummaries(static_cast<std::int64_t>(PanelModel::warmLimit)));
        model = PanelModel::make(std::move(services), nullptr, std::move(recent), std::nullopt, main, SystemContinuousClock::shared());
        runUntil([] { return true; });
    }

    ~Panel()
    {
        model.reset();
        main.runUntilIdle();
    }

    // Runs the main executor until the condition holds, while the pool hands continuations back.
    template <typename Condition> void runUntil(Condition condition) { bench::runMainUntil(main, condition); }

    ThreadPool pool{2};
    ManualExecutor main;
    std::shared_ptr<PanelModel> model;
};

struct Shape {
    const char* name;
    std::string text;
    PanelScope scope;
};

void reportPercentiles(benchmark::State& state, const std::vector<double>& milliseconds, std::size_t items)
{
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
    state.counters["items"] = static_cast<double>(items);
}

void keystrokeToPage(benchmark::State& state, const Shape& shape)
{
    Panel panel(OpenLibrary::of(state.range(0)));
    PanelModel& model = *panel.model;
    model.open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    const auto milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t) {
            model.beginQuery(PanelScope::history(), "");
            panel.runUntil([&] { return !model.isSearching.get(); });
            return 0;
        },
        [&](int) {
            model.beginQuery(shape.scope, shape.text);
            panel.runUntil([&] { return !model.isSearching.get(); });
        });
    reportPercentiles(state, milliseconds, model.results.get().size());
}

void barePage(benchmark::State& state, const Shape& shape)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    SearchQuery query = makeParser(library).parse(shape.text, *shape.scope.searchScope()).query;
    SearchSession::limitToRecent(query, bench::searchBenchNow());
    std::size_t items = 0;
    const auto milliseconds = bench::timedRuns(state, [&](std::int64_t) { items = syncWait(library.search->search(query)).items.size(); });
    reportPercentiles(state, milliseconds, items);
}

void BM_WarmPagingToThousandRows(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    std::unique_ptr<Panel> panel;
    const auto milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t) {
            panel.reset();
            panel = std::make_unique<Panel>(library);
            return 0;
        },
        [&](int) {
            PanelModel& model = *panel->model;
            while (model.results.get().size() < 1000) {
                model.loadMoreIfNeeded();
                panel->runUntil([&] { return !model.isLoadingMore(); });
            }
        });
    reportPercentiles(state, milliseconds, panel->model->results.get().size());
    panel.reset();
}

void registerShapes()
{
    const std::vector<Shape> shapes{
        {"OneCharacter", "p", PanelScope::history()},       {"ShortPrefix", "dep", PanelScope::history()},
        {"RareWord", "zephyrine", PanelScope::history()},   {"CommonWord", "project", PanelScope::history()},
        {"KindFilter", "type:code", PanelScope::history()}, {"PinnedScope", "", PanelScope::pinned()},
    };
    for (const Shape& shape : shapes) {
        for (const auto& [prefix, run] : {std::pair{"BM_Panel/", &keystrokeToPage}, std::pair{"BM_Bare/", &barePage}}) {
            benchmark::RegisterBenchmark((std::string(prefix) + shape.name).c_str(),
                                         [shape, run](benchmark::State& state) { run(state, shape); })
                ->Arg(100'000)
                ->Arg(1'000'000)
                ->Iterations(40)
                ->UseRealTime();
        }
    }
}

BENCHMARK(BM_WarmPagingToThousandRows)->Arg(100'000)->Arg(1'000'000)->Iterations(10)->UseRealTime();

} // namespace
} // namespace tavlo

int main(int argc, char** argv)
{
    tavlo::registerShapes();
    return tavlo::bench::runBenchmarks(argc, argv);
}
