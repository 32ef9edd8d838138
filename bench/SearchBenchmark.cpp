// The first page of the panel's searches, and the filter-menu counts, in libraries of 10,000,
// 100,000 and 1,000,000 clips; relevance pages also at 2,000,000 and 5,000,000.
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
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Database/DatabasePool.h"
#include "Platform/Database/Connection.h"
#include "TavloStorage/ClipRows.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/FullTextQuery.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/RelevanceIndex.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSearch/SearchSession.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The cached library file of `count` clips, built on first use and settled as a quiet library.
std::filesystem::path cachedLibrary(std::int64_t count)
{
    return bench::searchLibrary(cacheFolder(), count);
}

struct FixedTime final : TimeSource {
    Timestamp now() const override { return benchNow(); }
};

// The library of `count` clips, opened once per run with a repository and a smart pinboard whose
// rule is a regular expression over links.
struct OpenLibrary {
    explicit OpenLibrary(std::int64_t count) : database(TavloDatabase::open(cachedLibrary(count), false)), repository(database, time)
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
template <typename MeasureOne> void measure(benchmark::State& state, MeasureOne measureOne)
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
    SearchQuery query{.text = std::move(text),
                      .filters = std::move(filters),
                      .scope = std::move(scope),
                      .limit = pageSize,
                      .cursor = std::nullopt,
                      .sort = sort,
                      .scopeSort = std::nullopt};
    SearchSession::limitToRecent(query, benchNow());
    return query;
}

void firstPage(benchmark::State& state, std::function<SearchQuery(OpenLibrary&)> makeQuery)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    const SearchQuery query = makeQuery(library);
    measure(state, [&] { return syncWait(library.repository.search(query)).items.size(); });
}

// A later page of the smart pinboard, asked with the cursor that reading the pages before it gave
// (read once, untimed).
void smartPinboardLaterPage(benchmark::State& state, std::int64_t page)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    SearchQuery query = pageQuery("", {}, SearchScope::pinboard(library.smartPinboard));
    for (std::int64_t before = 1; before < page; ++before) {
        query.cursor = syncWait(library.repository.search(query)).next;
        if (!query.cursor) {
            state.SkipWithError("the pinboard has fewer pages");
            return;
        }
    }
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

// Relevance pages through the sidecar beside the same pages through the FTS5 statement, for words
// in 5% ("quarterly"), 20% ("project") and 48% ("shared") of the clips, pages 1 and 10.
struct RelevanceSidecarSetup {
    double rebuildSeconds = 0;
    double sizeMegabytes = 0;
    // The first ranking after the catch-up, which reads every row's length from the sidecar.
    double firstRankMilliseconds = 0;
};

double folderMegabytes(const std::filesystem::path& folder)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            bytes += entry.file_size();
    }
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Brings the library's sidecar up to date before anything is timed (the first run rebuilds it from
// the full-text index), once per library.
const RelevanceSidecarSetup& readySidecar(OpenLibrary& library)
{
    static std::mutex preparing;
    static std::map<const OpenLibrary*, RelevanceSidecarSetup> setups;
    const std::lock_guard lock(preparing);
    const auto found = setups.find(&library);
    if (found != setups.end())
        return found->second;
    RelevanceSidecarSetup setup;
    const auto begin = std::chrono::steady_clock::now();
    library.database->relevanceIndex()->catchUp();
    setup.rebuildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    setup.sizeMegabytes = folderMegabytes(RelevanceIndex::folderFor(library.database->writer().path()));
    const auto rankBegin = std::chrono::steady_clock::now();
    library.database->writer().blockingRead(
        [&](Connection& connection) { return library.database->relevanceIndex()->rank(connection, "\"zephyrine\"", 1).has_value(); });
    setup.firstRankMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - rankBegin).count();
    return setups.emplace(&library, setup).first->second;
}

void relevancePage(benchmark::State& state, const std::string& word, std::int64_t page, bool throughSidecar)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    const RelevanceSidecarSetup& setup = readySidecar(library);
    SearchQuery query = pageQuery(word, {}, SearchScope(SearchScope::Case::history), SearchSort::relevance);
    if (page > 1)
        query.cursor = SearchCursor{(page - 1) * pageSize};
    RelevanceIndex* sidecar = throughSidecar ? library.database->relevanceIndex() : nullptr;
    const auto onePage = [&] {
        return syncWait(library.database->writer().read(
                            [&](Connection& connection) { return SearchRepository::fetchPage(connection, query, benchNow(), sidecar); }))
            .items.size();
    };
    // The word's first page of the run, untimed by the loop below: the sidecar reads the word's
    // blocks then, which later pages of the word find kept.
    const auto firstBegin = std::chrono::steady_clock::now();
    onePage();
    state.counters["first_page_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstBegin).count();
    measure(state, onePage);
    state.counters["sidecar_MB"] = setup.sizeMegabytes;
    state.counters["sidecar_first_catch_up_s"] = setup.rebuildSeconds;
    state.counters["sidecar_first_rank_ms"] = setup.firstRankMilliseconds;
    // Whether the pages above were ranked by the sidecar (1) or fell back to the statement (0).
    const std::string match = *FullTextQuery(word).match;
    state.counters["sidecar_answered"] = syncWait(library.database->writer().read(
        [&](Connection& connection) { return library.database->relevanceIndex()->rank(connection, match, 1).has_value(); }));
}

// What the sidecar adds to ingest, off the writer: applying 1,000 logged clips (tokenizing,
// indexing, one commit per 4,096) and pruning the log. The clips are planted untimed.
void BM_RelevanceSidecarApply(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    readySidecar(library);
    constexpr std::int64_t batch = 1000;
    const std::vector<double> milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t) {
            const BlobStore blobs(library.database->writer().path().parent_path() / "Blobs");
            library.database->writer().blockingWrite([&](Connection& connection) {
                Statement newest =
                    connection.query("SELECT id FROM clip WHERE deleted_at IS NULL ORDER BY recency_seq DESC LIMIT ?", batch);
                std::vector<std::int64_t> ids;
                while (newest.step())
                    ids.push_back(newest.int64(0));
                for (const std::int64_t id : ids)
                    rewriteSearchDocument(connection, id, blobs, std::nullopt);
            });
            return 0;
        },
        [&](int) { library.database->relevanceIndex()->catchUp(); });
    state.counters["p50_ms_per_1000"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms_per_1000"] = bench::percentile(milliseconds, 0.95);
}

// A sidecar lost at launch: rebuilt from the full-text index's instance view, timed whole, in a
// folder of its own beside the library's.
void BM_RelevanceSidecarRebuild(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    readySidecar(library);
    const std::shared_ptr<DatabasePool> pool(library.database, &library.database->writer());
    const std::filesystem::path folder = cacheFolder() / ("rebuilt-sidecar-" + std::to_string(state.range(0)));
    const std::vector<double> milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t) {
            std::filesystem::remove_all(folder);
            return RelevanceIndex::make(pool, folder, ThreadPool::shared());
        },
        [](const std::shared_ptr<RelevanceIndex>& sidecar) { sidecar->catchUp(); });
    state.counters["rebuild_s"] = milliseconds.back() / 1000.0;
    state.counters["sidecar_MB"] = folderMegabytes(folder);
    std::filesystem::remove_all(folder);
}

void atEverySize(benchmark::internal::Benchmark* benchmark, std::int64_t iterations)
{
    benchmark->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(iterations)->UseRealTime();
}

// Relevance pages go on past a million: their cost follows a word's clip count.
void atEverySizeAndBeyond(benchmark::internal::Benchmark* benchmark, std::int64_t iterations)
{
    atEverySize(benchmark, iterations);
    benchmark->Arg(2'000'000)->Arg(5'000'000);
}

void registerRelevanceSidecarShapes()
{
    for (const char* word : {"quarterly", "project", "shared"}) {
        for (const std::int64_t page : {1, 10}) {
            for (const bool throughSidecar : {true, false}) {
                const std::string name =
                    std::string("BM_Relevance/") + word + "/Page" + std::to_string(page) + "/" + (throughSidecar ? "Sidecar" : "Statement");
                atEverySizeAndBeyond(
                    benchmark::RegisterBenchmark(name.c_str(),
                                                 [word = std::string(word), page, throughSidecar](benchmark::State& state) {
                                                     relevancePage(state, word, page, throughSidecar);
                                                 }),
                    throughSidecar ? 100 : 20);
            }
        }
    }
    atEverySize(benchmark::RegisterBenchmark("BM_RelevanceSidecarRebuild", BM_RelevanceSidecarRebuild), 1);
    atEverySize(benchmark::RegisterBenchmark("BM_RelevanceSidecarApply", BM_RelevanceSidecarApply), 5);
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
        {"RelevancePage1",
         [](OpenLibrary&) { return pageQuery("project", {}, SearchScope(SearchScope::Case::history), SearchSort::relevance); }},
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

void registerLaterPages()
{
    for (const std::int64_t page : {2, 5}) {
        const std::string name = "BM_LaterPage/SmartPinboardRegex/Page" + std::to_string(page);
        benchmark::RegisterBenchmark(name.c_str(), [page](benchmark::State& state) { smartPinboardLaterPage(state, page); })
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
    tavlo::registerLaterPages();
    tavlo::registerRelevanceSidecarShapes();
    return tavlo::bench::runBenchmarks(argc, argv);
}
