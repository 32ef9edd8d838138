// Ingest of text clips into libraries of 10,000, 100,000 and 1,000,000 clips: new texts (an
// insert) and texts the library already holds (a lift), each through the clip repository's whole
// ingest with a sealer present, as the application runs it.
//
// Every ingest is timed on its own; the counters give the median, 95th and 99th percentiles per ingest
// and the sustained rate of back-to-back ingests. The baseline is the same library receiving the
// bare minimum of a new clip (one clip row and one representation row in one write transaction),
// measured in the same run.
//
// The tail of large copies: 40 KB texts back to back, 10,000 into an empty library and 10,000
// into the library of 1,000,000 clips, with the full-text merge settings the library opens with
// beside the earliest ones (a merge of a whole level whenever it held 16 segments, inside the
// commit that found them), and the same copies in bursts of 100 with a pause of a second
// between bursts, in which the full-text merger runs. The counters give the median, the 95th, 99th
// and 99.9th percentiles and the maximum per ingest, in wall time and in the processor time the
// process used meanwhile; where the time of the ingests over 50 ms went, phase by phase, from
// their traces in the log (summed over those ingests, and the slowest ones written to standard
// error); after the run, the number of full-text segments and the median time of a first page of
// a common word from the index, which more segments make slower.
//
// The floor of a large copy on the same disk, measured in the same run: what storing its 40 KB
// alone costs, the blob store's way (written to a new file, fdatasync, renamed into place, its
// folder flushed), in the same bursts of 100 with the same pauses. The large copies that follow it
// in the run report their median, 99th percentile and maximum also as ratios to the floor's
// (`p50_to_floor`, `p99_to_floor`, `max_to_floor`); beside a direct writer those are the figures.
//
// New texts and large copies at 1,000,000 are also run without the relevance sidecar following
// the library (no change log in the ingest's transaction, no catch-up after it), so the figures
// show what the sidecar adds to ingest.
//
// The libraries are the cached text libraries of BenchSupport; each benchmark works on a fresh copy
// of the cached file, so runs do not drift.
#include "BenchSupport.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/Connection.h"
#include "Platform/Log/LogStore.h"
#include "TavloDomain/SecretKeyStoring.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSealer.h"
#include "TavloStorage/FullTextMerger.h"
#include "TavloStorage/RelevanceIndex.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TextHash.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tavlo {
namespace {

// Makes the library ingest as it did before the relevance sidecar, for the figures without it
// beside those with it: the writer logs no full-text change (the log's name, unqualified, now
// means a temporary view that keeps nothing) and the sidecar follows nothing.
void withoutRelevanceSidecar(TavloDatabase& database)
{
    database.relevanceIndex()->stop();
    database.writer().blockingWriteWithoutTransaction([](Connection& connection) {
        connection.executeBatch("CREATE TEMP VIEW clip_search_change AS"
                                " SELECT 0 AS seq, 0 AS doc, 0 AS is_written, NULL AS body, NULL AS extra WHERE 0;\n"
                                "CREATE TEMP TRIGGER clip_search_change_insert INSTEAD OF INSERT ON clip_search_change"
                                " BEGIN SELECT 1; END;\n"
                                "CREATE TEMP TRIGGER clip_search_change_update INSTEAD OF UPDATE ON clip_search_change"
                                " BEGIN SELECT 1; END;");
    });
}

// A fresh copy of the cached library of `count` clips, opened with a repository over it.
struct OpenLibrary {
    // A library of no clips is a new one.
    explicit OpenLibrary(std::int64_t count, bool followedBySidecar = true)
    {
        std::filesystem::create_directories(folder.path() / "Blobs");
        if (count > 0)
            bench::copyLibrary(bench::textLibrary(TAVLO_BENCH_CACHE_DIR, count), folder.path() / "Tavlo.sqlite");
        database = TavloDatabase::open(folder.path() / "Tavlo.sqlite", false);
        if (!followedBySidecar)
            withoutRelevanceSidecar(*database);
        repository = std::make_unique<ClipRepository>(database, BlobStore(folder.path() / "Blobs"), time,
                                                      std::make_shared<ClipSealer>(std::make_shared<bench::MemoryKeyStore>()));
    }

    // The scratch folder goes only once the relevance sidecar has closed: a catch-up still running
    // on the shared executor holds it past the library, and its close would meet its files removed
    // (and report the sidecar as needing a rebuild). Closed here, once no catch-up holds it.
    ~OpenLibrary()
    {
        std::shared_ptr<RelevanceIndex> sidecar = database->relevanceIndex()->shared_from_this();
        repository.reset();
        database.reset();
        while (sidecar.use_count() > 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sidecar.reset();
    }

    bench::ScratchFolder folder{"ingest"};
    SystemTimeSource time;
    std::shared_ptr<TavloDatabase> database;
    std::unique_ptr<ClipRepository> repository;
};

// Once per benchmark iteration makes the input with `prepare(iteration)`, untimed, and times
// `ingestOne(input)`; reports the latency percentiles and the sustained rate, and returns the
// times, sorted.
template <typename Prepare, typename IngestOne>
std::vector<double> measureIngests(benchmark::State& state, Prepare prepare, IngestOne ingestOne)
{
    std::vector<double> milliseconds = bench::timedRuns(state, prepare, ingestOne);
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
    state.counters["p99_ms"] = bench::percentile(milliseconds, 0.99);
    state.counters["p99.9_ms"] = bench::percentile(milliseconds, 0.999);
    state.counters["max_ms"] = milliseconds.back();
    state.counters["clips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    return milliseconds;
}

// The floor's figures of this run (BM_BaselineDurableLargeFile runs before the large copies):
// the disk beside a direct writer changes from run to run, so the copies are read against it.
struct FloorFigures {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};
std::optional<FloorFigures> floorOfThisRun;

// Arguments: the library's size, then 1 with the relevance sidecar following the library or 0
// without it.
void BM_IngestNewText(benchmark::State& state)
{
    OpenLibrary library(state.range(0), state.range(1) == 1);
    std::mt19937_64 random(7);
    measureIngests(
        state,
        [&](std::int64_t iteration) {
            return bench::capturedText(bench::libraryText(state.range(0) + iteration) + " new " + std::to_string(random()), iteration);
        },
        [&](CapturedClip clip) {
            if (syncWait(library.repository->ingest(std::move(clip))).resultCase != IngestResult::Case::inserted)
                state.SkipWithError("a new text was not inserted");
        });
}

void BM_IngestRepeatedText(benchmark::State& state)
{
    OpenLibrary library(state.range(0));
    std::mt19937_64 random(11);
    measureIngests(
        state,
        [&](std::int64_t iteration) {
            const auto index = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(state.range(0)));
            return bench::capturedText(bench::libraryText(index), iteration);
        },
        [&](CapturedClip clip) {
            if (syncWait(library.repository->ingest(std::move(clip))).resultCase != IngestResult::Case::lifted)
                state.SkipWithError("a repeated text was not lifted");
        });
}

// The baseline: the least a new clip costs in the same library, one clip row and its text in one
// write transaction.
void BM_BaselineBareInsert(benchmark::State& state)
{
    OpenLibrary library(state.range(0));
    std::int64_t next = state.range(0) * 10;
    measureIngests(
        state, [&](std::int64_t) { return "bare " + std::to_string(++next); },
        [&](const std::string& text) {
            library.database->writer().blockingWrite([&](Connection& connection) {
                connection.execute("INSERT INTO clip (uuid, kind, preview_text, content_hash, created_at, last_used_at, modified_at,"
                                   " recency_seq) VALUES (?, 'text', ?, ?, 0, 0, 0, ?)",
                                   UUID::random().bytes(), text, Digest::sha256(text).bytes(), next);
                connection.execute("INSERT INTO representation (clip_id, item_index, type, ordinal, byte_size, inline_data)"
                                   " VALUES (last_insert_rowid(), 0, 'public.utf8-plain-text', 0, ?, CAST(? AS BLOB))",
                                   static_cast<std::int64_t>(text.size()), text);
            });
        });
}

// A text of about 40 KB, unique to `seed`: words of a skewed vocabulary of 50,000, with the
// bench's everyday words among the most frequent, as long prose or a pasted document has them.
std::string largeText(std::uint64_t seed)
{
    constexpr std::size_t size = 40 * 1024;
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::string text;
    text.reserve(size + 32);
    while (text.size() < size) {
        const double draw = uniform(random);
        const auto rank = static_cast<std::size_t>(50'000 * draw * draw * draw);
        if (rank < bench::words.size())
            text += bench::words[rank];
        else
            text += "w" + std::to_string(rank);
        text += random() % 12 == 0 ? ".\n" : " ";
    }
    return text + std::to_string(seed);
}

// The full-text merge settings of the library before large copies were first measured: a level
// was merged as a whole, inside one commit, as soon as it held 16 segments.
void useEarlierMergeSettings(TavloDatabase& database)
{
    database.writer().blockingWriteWithoutTransaction([](Connection& connection) {
        connection.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('automerge', 16)");
        connection.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('crisismerge', 16)");
    });
}

// How many segments the full-text index holds.
std::int64_t fullTextSegmentCount(TavloDatabase& database)
{
    return database.writer().blockingRead([](Connection& connection) { return FullTextMerger::segmentCount(connection); });
}

// The median time of the first page of a common word, newest first, straight from the index.
double fullTextPageMilliseconds(TavloDatabase& database)
{
    std::vector<double> milliseconds;
    for (int run = 0; run < 51; ++run) {
        const auto begin = std::chrono::steady_clock::now();
        database.writer().blockingRead([](Connection& connection) {
            Statement rows =
                connection.query("SELECT rowid FROM clip_search WHERE clip_search MATCH '\"budget\"' ORDER BY rowid DESC LIMIT 60");
            while (rows.step()) { }
        });
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    return bench::percentile(milliseconds, 0.5);
}

// The processor time the process has used so far, all its threads together.
double processMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Collects the traces of slow ingests in a log folder of its own while it lives.
class SlowIngestTraces {
public:
    // Every ingest also writes its signposts: the files must keep all of a run's entries.
    explicit SlowIngestTraces(const std::filesystem::path& folder)
    {
        LogStore::shared().setRotation(std::size_t{1} << 30, LogStore::defaultKeptFileCount);
        LogStore::shared().setFolder(folder);
    }
    ~SlowIngestTraces()
    {
        LogStore::shared().setFolder(std::nullopt);
        LogStore::shared().setRotation(LogStore::defaultMaximumFileBytes, LogStore::defaultKeptFileCount);
    }
    SlowIngestTraces(const SlowIngestTraces&) = delete;
    SlowIngestTraces& operator=(const SlowIngestTraces&) = delete;

    // Counters of how many ingests were slow and how long each phase took over all of them; the
    // slowest few traces go to standard error.
    void report(benchmark::State& state) const
    {
        std::vector<LogEntry> entries = LogStore::shared().read(LogQuery{.categories = {"perf"}});
        std::erase_if(entries, [](const LogEntry& entry) { return !entry.message.starts_with("Slow ingest of "); });
        const auto total = [](const LogEntry& entry) { return std::stod(entry.message.substr(15)); };
        std::sort(entries.begin(), entries.end(), [&](const LogEntry& a, const LogEntry& b) { return total(a) > total(b); });
        std::map<std::string, double> phaseSums;
        for (const LogEntry& entry : entries) {
            std::istringstream words(entry.message.substr(entry.message.find(':') + 1));
            for (std::string word; words >> word;) {
                const std::size_t equals = word.find('=');
                if (equals != std::string::npos)
                    phaseSums[word.substr(0, equals)] += std::stod(word.substr(equals + 1));
            }
        }
        state.counters["slow"] = static_cast<double>(entries.size());
        for (const auto& [phase, sum] : phaseSums)
            state.counters["slow_" + phase] = sum;
        for (std::size_t index = 0; index < std::min<std::size_t>(entries.size(), 12); ++index)
            std::fprintf(stderr, "%s\n", entries[index].message.c_str());
    }
};

// Copies per burst when copying in bursts.
constexpr std::int64_t burstLength = 100;

// Arguments: the library's size (0 for a new library), then 1 for the settings the library opens
// with or 0 for the earliest ones, then 1 to copy in bursts: a pause longer than the full-text
// merger's delay after every `burstLength` copies (untimed), so the merger does its work between
// bursts, as a user's copies leave it room to; then 1 with the relevance sidecar following the
// library or 0 without it.
void BM_IngestLargeText(benchmark::State& state)
{
    const std::int64_t count = state.range(0);
    OpenLibrary library(count, state.range(3) == 1);
    if (state.range(1) == 0)
        useEarlierMergeSettings(*library.database);
    const SlowIngestTraces traces(library.folder.path() / "Logs");
    // The processor time of the whole process during each ingest: on a machine shared with other work the wall time of a tail is mostly
    // waiting for a processor, and this figure tells the work itself apart.
    std::vector<double> processorMilliseconds;
    processorMilliseconds.reserve(static_cast<std::size_t>(state.max_iterations));
    const bool inBursts = state.range(2) == 1;
    const double runBegin = processMilliseconds();
    const std::vector<double> milliseconds = measureIngests(
        state,
        [&](std::int64_t iteration) {
            if (inBursts && iteration > 0 && iteration % burstLength == 0)
                std::this_thread::sleep_for((FullTextMerger::idleDelay + Duration::milliseconds(750)).chrono());
            return bench::capturedText(largeText(static_cast<std::uint64_t>(count + iteration)), iteration);
        },
        [&](CapturedClip clip) {
            const double before = processMilliseconds();
            if (syncWait(library.repository->ingest(std::move(clip))).resultCase != IngestResult::Case::inserted)
                state.SkipWithError("a new text was not inserted");
            processorMilliseconds.push_back(processMilliseconds() - before);
        });
    // Over the whole run, so that work done after an ingest returned (the sidecar's catch-ups on
    // the background executor) counts too.
    state.counters["cpu_per_copy_ms"] = (processMilliseconds() - runBegin) / static_cast<double>(state.iterations());
    std::sort(processorMilliseconds.begin(), processorMilliseconds.end());
    state.counters["cpu_p50_ms"] = bench::percentile(processorMilliseconds, 0.50);
    state.counters["cpu_p99_ms"] = bench::percentile(processorMilliseconds, 0.99);
    state.counters["cpu_p99.9_ms"] = bench::percentile(processorMilliseconds, 0.999);
    state.counters["cpu_max_ms"] = processorMilliseconds.back();
    if (floorOfThisRun) {
        state.counters["p50_to_floor"] = bench::percentile(milliseconds, 0.50) / floorOfThisRun->p50;
        state.counters["p99_to_floor"] = bench::percentile(milliseconds, 0.99) / floorOfThisRun->p99;
        state.counters["max_to_floor"] = milliseconds.back() / floorOfThisRun->max;
    }
    traces.report(state);
    state.counters["segments"] = static_cast<double>(fullTextSegmentCount(*library.database));
    state.counters["page_ms"] = fullTextPageMilliseconds(*library.database);
}

// The floor: each copy's 40 KB stored as the blob store stores a file, in bursts of `burstLength`
// with the bursts' pause between them; nothing else of the copy is written.
void BM_BaselineDurableLargeFile(benchmark::State& state)
{
    const bench::ScratchFolder folder("ingest-floor");
    const std::string bytes = largeText(1);
    const std::filesystem::path written = folder.path() / "written";
    std::filesystem::create_directory(written);
    const int folderDescriptor = ::open(written.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::vector<double> milliseconds = measureIngests(
        state,
        [&](std::int64_t iteration) {
            if (iteration > 0 && iteration % burstLength == 0)
                std::this_thread::sleep_for((FullTextMerger::idleDelay + Duration::milliseconds(750)).chrono());
            return iteration;
        },
        [&](std::int64_t iteration) {
            const std::filesystem::path temporary = folder.path() / ("new-" + std::to_string(iteration));
            const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (file < 0 || ::write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fdatasync(file) != 0
                || ::rename(temporary.c_str(), (written / std::to_string(iteration)).c_str()) != 0 || ::fsync(folderDescriptor) != 0)
                state.SkipWithError("the durable write failed");
            if (file >= 0)
                ::close(file);
        });
    ::close(folderDescriptor);
    floorOfThisRun = FloorFigures{bench::percentile(milliseconds, 0.50), bench::percentile(milliseconds, 0.99), milliseconds.back()};
}

constexpr std::int64_t ingestsPerRun = 3'000;

BENCHMARK(BM_BaselineBareInsert)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(ingestsPerRun)->UseRealTime();
BENCHMARK(BM_IngestNewText)
    ->Args({10'000, 1})
    ->Args({100'000, 1})
    ->Args({1'000'000, 1})
    ->Args({1'000'000, 0})
    ->Iterations(ingestsPerRun)
    ->UseRealTime();
BENCHMARK(BM_IngestRepeatedText)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(ingestsPerRun)->UseRealTime();
BENCHMARK(BM_BaselineDurableLargeFile)->Iterations(3'000)->UseRealTime();
BENCHMARK(BM_IngestLargeText)->Args({0, 0, 0, 1})->Args({0, 1, 0, 1})->Args({0, 1, 1, 1})->Iterations(10'000)->UseRealTime();
BENCHMARK(BM_IngestLargeText)
    ->Args({1'000'000, 0, 0, 1})
    ->Args({1'000'000, 1, 0, 1})
    ->Args({1'000'000, 1, 0, 0})
    ->Args({1'000'000, 1, 1, 1})
    ->Args({1'000'000, 1, 1, 0})
    ->Iterations(10'000)
    ->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
