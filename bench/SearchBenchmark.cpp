// The first page of the panel's searches, and the filter-menu counts, in libraries of 10,000,
// 100,000 and 1,000,000 clips.
//
// Each query shape is asked of the search repository as the search session asks it (a page of 60,
// a one-character text limited to the last 30 days) and every first page is timed on its own;
// the counters give the median and 95th percentile. The baseline is the cheapest page the
// library can give, the newest 60 clips read straight through the summary columns, measured in
// the same run. Run it held to two cores: taskset -c 0,1.
//
// Libraries are generated once, with bulk SQL matching the schema and the clip repository's own
// full-text writer, and cached under the build folder (bench-cache/): clips spread over three
// years, 40% prose, 20% code, 20% links, 20% short snippets, from 24 applications; the word
// "project" in about a fifth of them and "zephyrine" in one clip of every 10,000.
#include "BenchSupport.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/Connection.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipRows.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSearch/SearchSession.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSupport/UUIDv7.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace tavlo {
namespace {

constexpr std::int64_t buildBatch = 20'000;
constexpr int appCount = 24;
constexpr std::int64_t pageSize = SearchQuery::defaultLimit;
constexpr std::int64_t timelineDays = 3 * 365;

// A small everyday vocabulary, most frequent first: words are drawn with a Zipf-like skew.
constexpr std::array<const char*, 96> vocabulary{
    "the",      "to",       "and",     "of",       "a",        "in",       "is",       "for",      "that",     "on",
    "we",       "with",     "this",    "it",       "be",       "are",      "as",       "please",   "can",      "will",
    "meeting",  "team",     "today",   "update",   "review",   "thanks",   "customer", "release",  "time",     "next",
    "week",     "deploy",   "budget",  "draft",    "invoice",  "report",   "design",   "server",   "client",   "issue",
    "ticket",   "notes",    "plan",    "email",    "call",     "data",     "access",   "password", "account",  "order",
    "shipping", "address",  "travel",  "flight",   "hotel",    "lunch",    "agenda",   "feedback", "question", "answer",
    "document", "contract", "schedule", "approval", "quarter", "revenue",  "forecast", "sprint",   "backlog",  "priority",
    "dependency", "deprecated", "migration", "database", "query", "index",  "cache",    "latency",  "timeout",  "retry",
    "summary",  "version",  "branch",  "commit",   "merge",    "request",  "response", "error",    "warning",  "success",
    "morning",  "evening",  "weekend", "holiday",  "birthday", "dinner",
};

constexpr std::array<const char*, 8> codeTemplates{
    "fn compute_{0}(items: &[Item]) -> u64 {{ items.iter().map(|i| i.{1}).sum() }}",
    "const {0}Result = await fetch(`/api/{1}/${{id}}`).then(r => r.json());",
    "SELECT {1}, count(*) FROM {0} WHERE created_at > ? GROUP BY {1};",
    "def {0}_{1}(self, value):\n    return self._{1}.get(value, None)",
    "if ({0} == nullptr) {{\n    return {1}Error::notFound;\n}}",
    "git checkout -b feature/{0}-{1} && git push -u origin HEAD",
    "kubectl rollout restart deployment/{0}-{1} -n production",
    "<div class=\"{0}\">{{{{ {1} }}}}</div>",
};

std::string replaced(std::string pattern, const std::string& first, const std::string& second)
{
    std::string result;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        if (pattern.compare(index, 3, "{0}") == 0) {
            result += first;
            index += 2;
        } else if (pattern.compare(index, 3, "{1}") == 0) {
            result += second;
            index += 2;
        } else if (pattern.compare(index, 2, "{{") == 0 || pattern.compare(index, 2, "}}") == 0) {
            result += pattern[index];
            index += 1;
        } else {
            result += pattern[index];
        }
    }
    return result;
}

std::string phoneNumber(std::mt19937_64& random)
{
    std::string number = "+90 5";
    number.append(std::to_string(10 + random() % 89)).append(" ");
    number.append(std::to_string(100 + random() % 899)).append(" ");
    return number.append(std::to_string(1000 + random() % 8999));
}

struct GeneratedClip {
    std::string text;
    std::string kind;
    std::optional<std::string> sourceURL;
};

// Clip number `index` of every library: the same text whatever the library's size.
GeneratedClip generatedClip(std::int64_t index)
{
    std::mt19937_64 random(static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ULL + 17);
    // Zipf-like: the square of a uniform number favours the first words.
    const auto word = [&] {
        const double uniform = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        return std::string(vocabulary[static_cast<std::size_t>(uniform * uniform * vocabulary.size())]);
    };
    const bool mentionsProject = index % 5 == 1;
    std::string rare = index % 10'000 == 4'321 ? " zephyrine" : "";
    const int shape = static_cast<int>(index % 5);
    if (shape == 0 || shape == 1) {
        std::string prose;
        const int sentences = 1 + static_cast<int>(random() % 4);
        for (int sentence = 0; sentence < sentences; ++sentence) {
            const int words = 6 + static_cast<int>(random() % 18);
            std::string line = word();
            line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
            for (int count = 1; count < words; ++count)
                line.append(" ").append(word());
            prose.append(line).append(". ");
        }
        if (mentionsProject)
            prose += "The project " + word() + " is due " + std::to_string(1 + random() % 28) + " May.";
        return {prose + rare, "text", std::nullopt};
    }
    if (shape == 2) {
        std::string code = replaced(codeTemplates[random() % codeTemplates.size()], word(), word());
        return {code + (mentionsProject ? " // project" : "") + rare, "code", std::nullopt};
    }
    if (shape == 3) {
        const std::string url = "https://www.site" + std::to_string(random() % 5'000) + ".example.org/" + word() + "/" + word()
                                + "?id=" + std::to_string(random() % 1'000'000) + (mentionsProject ? "&ref=project" : "");
        return {url + rare, "link", url};
    }
    const std::array<std::string, 6> snippets{
        word(),
        std::to_string(random() % 100'000'000),
        word() + "." + word() + "@example.com",
        phoneNumber(random),
        "#" + std::to_string(100000 + random() % 899999),
        word() + " " + word(),
    };
    return {snippets[random() % snippets.size()] + (mentionsProject ? " project" : "") + rare, "text", std::nullopt};
}

std::filesystem::path cacheFolder()
{
    return std::filesystem::path(TAVLO_BENCH_CACHE_DIR);
}

Timestamp benchNow()
{
    static const Timestamp now = SystemTimeSource().now();
    return now;
}

// Writes `count` clips, newest at benchNow(), in large transactions.
void fillLibrary(const std::filesystem::path& support, std::int64_t count)
{
    const std::shared_ptr<TavloDatabase> database = TavloDatabase::open(support / "Tavlo.sqlite", false);
    const BlobStore blobs(support / "Blobs");
    const std::int64_t span = timelineDays * 86'400'000;
    for (std::int64_t first = 0; first < count; first += buildBatch) {
        database->writer().blockingWrite([&](Connection& connection) {
            for (std::int64_t index = first; index < std::min(first + buildBatch, count); ++index) {
                const GeneratedClip clip = generatedClip(index);
                const Timestamp at(benchNow().milliseconds - span + span * (index + 1) / count);
                const AppIdentity app{"org.example.App" + std::to_string(index % appCount), "App " + std::to_string(index % appCount)};
                const std::optional<std::int64_t> appID = ClipRepository::upsertApp(connection, app, at);
                const Digest hash = Digest::sha256(clip.text);
                connection.execute("INSERT INTO clip (uuid, kind, preview_text, text_length, content_hash, byte_size, sensitivity,"
                                   " is_pinned, source_app_id, source_url, created_at, last_used_at, modified_at, recency_seq)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                   UUIDv7::make(at).bytes(), clip.kind, clip.text, static_cast<std::int64_t>(clip.text.size()),
                                   hash.bytes(), static_cast<std::int64_t>(clip.text.size()), index % 100 == 7 ? 1 : 0,
                                   index % 1000 == 3, appID, clip.sourceURL, at.milliseconds, at.milliseconds, at.milliseconds,
                                   index + 1);
                writeSearchDocument(connection, connection.lastInsertRowID(), blobs, clip.text);
            }
        });
    }
    database->writer().blockingWrite([&](Connection& connection) {
        connection.execute("UPDATE meta SET value = ? WHERE key = 'recency_seq_high_water'", std::to_string(count));
        connection.execute("INSERT INTO meta (key, value) VALUES ('clip_counts_epoch', '1')");
    });
    database->writer().blockingWriteWithoutTransaction([](Connection& connection) {
        connection.execute("PRAGMA optimize");
        connection.checkpoint(CheckpointMode::truncate);
    });
}

// The cached library file of `count` clips, built on first use.
std::filesystem::path cachedLibrary(std::int64_t count)
{
    return bench::cachedLibrary(cacheFolder(), "search-library-" + std::to_string(count),
                                [count](const std::filesystem::path& support) { fillLibrary(support, count); });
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
    std::vector<double> milliseconds;
    std::size_t items = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        items = measureOne();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p50_ms"] = bench::percentileOf(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentileOf(milliseconds, 0.95);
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
