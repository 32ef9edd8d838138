// Ingest of text clips into libraries of 10,000, 100,000 and 1,000,000 clips: new texts (an
// insert) and texts the library already holds (a lift), each through the clip repository's whole
// ingest with a sealer present, as the application runs it.
//
// Every ingest is timed on its own; the counters give the median and 99th percentile per ingest
// and the sustained rate of back-to-back ingests. The baseline is the same library receiving the
// bare minimum of a new clip (one clip row and one representation row in one write transaction),
// measured in the same run.
//
// The libraries are the cached text libraries of BenchSupport; each benchmark works on a fresh copy
// of the cached file, so runs do not drift.
#include "BenchSupport.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/Connection.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSealer.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// A fresh copy of the cached library of `count` clips, opened with a repository over it.
struct OpenLibrary {
    explicit OpenLibrary(std::int64_t count)
    {
        std::filesystem::create_directories(folder.path() / "Blobs");
        std::filesystem::copy_file(bench::textLibrary(TAVLO_BENCH_CACHE_DIR, count), folder.path() / "Tavlo.sqlite");
        database = TavloDatabase::open(folder.path() / "Tavlo.sqlite", false);
        repository = std::make_unique<ClipRepository>(database, BlobStore(folder.path() / "Blobs"), time,
                                                      std::make_shared<ClipSealer>(std::make_shared<bench::MemoryKeyStore>()));
    }

    bench::ScratchFolder folder{"ingest"};
    SystemTimeSource time;
    std::shared_ptr<TavloDatabase> database;
    std::unique_ptr<ClipRepository> repository;
};

// Runs `ingestOne(iteration)` once per benchmark iteration and reports the latency percentiles and
// the sustained rate.
template <typename IngestOne>
void measureIngests(benchmark::State& state, IngestOne ingestOne)
{
    const std::vector<double> milliseconds = bench::timedRuns(state, ingestOne);
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p99_ms"] = bench::percentile(milliseconds, 0.99);
    state.counters["clips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_IngestNewText(benchmark::State& state)
{
    OpenLibrary library(state.range(0));
    std::mt19937_64 random(7);
    measureIngests(state, [&](std::int64_t iteration) {
        const std::string text = bench::libraryText(state.range(0) + iteration) + " new " + std::to_string(random());
        const IngestResult result = syncWait(library.repository->ingest(bench::capturedText(text, iteration)));
        if (result.resultCase != IngestResult::Case::inserted)
            state.SkipWithError("a new text was not inserted");
    });
}

void BM_IngestRepeatedText(benchmark::State& state)
{
    OpenLibrary library(state.range(0));
    std::mt19937_64 random(11);
    measureIngests(state, [&](std::int64_t iteration) {
        const auto index = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(state.range(0)));
        const IngestResult result = syncWait(library.repository->ingest(bench::capturedText(bench::libraryText(index), iteration)));
        if (result.resultCase != IngestResult::Case::lifted)
            state.SkipWithError("a repeated text was not lifted");
    });
}

// The baseline: the least a new clip costs in the same library, one clip row and its text in one
// write transaction.
void BM_BaselineBareInsert(benchmark::State& state)
{
    OpenLibrary library(state.range(0));
    std::int64_t next = state.range(0) * 10;
    measureIngests(state, [&](std::int64_t) {
        const std::string text = "bare " + std::to_string(++next);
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

constexpr std::int64_t ingestsPerRun = 3'000;

BENCHMARK(BM_BaselineBareInsert)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(ingestsPerRun)->UseRealTime();
BENCHMARK(BM_IngestNewText)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(ingestsPerRun)->UseRealTime();
BENCHMARK(BM_IngestRepeatedText)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(ingestsPerRun)->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
