// The first page of the panel's searches, and the filter-menu counts, in libraries of 10,000,
// 100,000 and 1,000,000 clips.
//
// Each query shape is asked of the search repository as the search session asks it (a page of 60,
// a one-character text limited to the last 30 days) and every first page is timed on its own;
// the counters give the median and 95th percentile. The baseline is the cheapest page the
// library can give, the newest 60 clips read straight through the summary columns, measured in
// the same run. Run it held to two cores: taskset -c 0,1.
//
// The libraries (SearchLibrary.h) are generated once and cached under the build folder
// (bench-cache/).
#include "BenchSupport.h"
#include "SearchLibrary.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/Connection.h"
#include "TavloStorage/ClipRows.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSearch/SearchSession.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tavlo {
namespace {

constexpr std::int64_t pageSize = SearchQuery::defaultLimit;

std::filesystem::path cacheFolder()
{
    return std::filesystem::path(TAVLO_BENCH_CACHE_DIR);
}

Timestamp benchNow()
{
    return bench::searchBenchNow();
}

// The cached library file of `count` clips, built on first use, its full-text index merged as the
// merger leaves a quiet library.
std::filesystem::path cachedLibrary(std::int64_t count)
{
    return bench::settledSearchLibrary(cacheFolder(), count);
}

struct FixedTime final : TimeSource {
    Timestamp now() const override { return benchNow(); }
};

// The library of `count` clips, opened once per run with a repository and a smart pinboard whose
// rule is a regular expression over links.
struct OpenLibrary {
    explicit OpenLibrary(std::int64_t count)
        : database(TavloDatabase::open(cachedLibrary(count), false)), repository(database, time)
    {
        const SmartRule rule = SmartRule::matchesRegex("https://www\\.site12[0-9]*\\.example\\.org/");
        database->writer().blockingWrite([&](Connection& connection) {
            connection.execute("DELETE FROM pinboard WHERE name = 'Bench links'");
            connection.execute("INSERT INTO pinboard (uuid, name, sort_order, rule_json, created_at, modified_at)"
                               " VALUES (?, 'Bench links', 0, ?, 0, 0)",
                               smartPinboard.uuid().bytes(), OrganizationRepository::encodeSmartRule(rule));
        });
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

    FixedTime time;
    PinboardID smartPinboard{UUID::random()};
    std::shared_ptr<TavloDatabase> database;
    SearchRepository repository;
};

// Runs `measureOne()` once per iteration and reports the median and 95th percentile.
template <typename MeasureOne>
void measure(benchmark::State& state, MeasureOne measureOne)
{
    std::size_t items = 0;
    const std::vector<double> milliseconds = bench::timedRuns(state, [&](std::int64_t) { items = measureOne(); });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
    state.counters["items"] = static_cast<double>(items);
}

SearchQuery pageQuery(std::string text, std::vector<SearchFilter> filters = {}, SearchScope scope = SearchScope(SearchScope::Case::history),
                      SearchSort sort = SearchSort::recency)
{
    SearchQuery query{.text = std::move(text), .filters = std::move(filters), .scope = std::move(scope), .limit = pageSize,
                      .cursor = std::nullopt, .sort = sort, .scopeSort = std::nullopt};
    SearchSession::limitToRecent(query, benchNow());
    return query;
}

void firstPage(benchmark::State& state, std::function<SearchQuery(OpenLibrary&)> makeQuery)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    const SearchQuery query = makeQuery(library);
    measure(state, [&] { return syncWait(library.repository.search(query)).items.size(); });
}

// The baseline: the newest page read straight through the summary columns, nothing else.
void BM_BaselineNewestRows(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    const std::string sql = ClipRows::summarySelect + " WHERE c.deleted_at IS NULL ORDER BY c.recency_seq DESC LIMIT ?";
    measure(state, [&] {
        return syncWait(library.database->writer().read([&](Connection& connection) {
            Statement rows = connection.query(sql, pageSize);
            std::size_t count = 0;
            while (rows.step())
                count += ClipRows::decodeSummary(rows).summary.previewText.empty() ? 0 : 1;
            return count;
        }));
    });
}

void BM_FilterCountsCold(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    measure(state, [&] {
        SearchRepository fresh(library.database, library.time);
        return syncWait(fresh.filterCounts(SearchScope(SearchScope::Case::history))).kinds.size();
    });
}

void BM_FilterCountsWarm(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    syncWait(library.repository.filterCounts(SearchScope(SearchScope::Case::history)));
    measure(state, [&] { return syncWait(library.repository.filterCounts(SearchScope(SearchScope::Case::history))).kinds.size(); });
}

void registerShapes()
{
    const std::vector<std::pair<const char*, std::function<SearchQuery(OpenLibrary&)>>> shapes{
        {"Empty", [](OpenLibrary&) { return pageQuery(""); }},
        {"OneCharacter", [](OpenLibrary&) { return pageQuery("p"); }},
        {"ShortPrefix", [](OpenLibrary&) { return pageQuery("dep"); }},
        {"CommonWord", [](OpenLibrary&) { return pageQuery("project"); }},
        {"RareWord", [](OpenLibrary&) { return pageQuery("zephyrine"); }},
        // No link holds the word: the page spends the whole budget of candidates.
        {"CommonWordOtherKind", [](OpenLibrary&) { return pageQuery("project", {SearchFilter::kinds({ContentKind::link})}); }},
        {"NegationOnly", [](OpenLibrary&) { return pageQuery("-project"); }},
        {"RelevancePage1", [](OpenLibrary&) { return pageQuery("project", {}, SearchScope(SearchScope::Case::history), SearchSort::relevance); }},
        {"RelevancePage10",
         [](OpenLibrary&) {
             SearchQuery query = pageQuery("project", {}, SearchScope(SearchScope::Case::history), SearchSort::relevance);
             query.cursor = SearchCursor{9 * pageSize};
             return query;
         }},
        {"KindFilter", [](OpenLibrary&) { return pageQuery("", {SearchFilter::kinds({ContentKind::code})}); }},
        {"SmartPinboardRegex", [](OpenLibrary& library) { return pageQuery("", {}, SearchScope::pinboard(library.smartPinboard)); }},
    };
    for (const auto& [name, makeQuery] : shapes) {
        benchmark::RegisterBenchmark((std::string("BM_FirstPage/") + name).c_str(),
                                     [makeQuery](benchmark::State& state) { firstPage(state, makeQuery); })
            ->Arg(10'000)
            ->Arg(100'000)
            ->Arg(1'000'000)
            ->Iterations(60)
            ->UseRealTime();
    }
}

BENCHMARK(BM_BaselineNewestRows)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(200)->UseRealTime();
BENCHMARK(BM_FilterCountsCold)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(20)->UseRealTime();
BENCHMARK(BM_FilterCountsWarm)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(200)->UseRealTime();

} // namespace
} // namespace tavlo

int main(int argc, char** argv)
{
    tavlo::registerShapes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
