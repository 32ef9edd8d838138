// Ingest of text clips into libraries of 10,000, 100,000 and 1,000,000 clips: new texts (an
// insert) and texts the library already holds (a lift), each through the clip repository's whole
// ingest with a sealer present, as the application runs it.
//
// Every ingest is timed on its own; the counters give the median and 99th percentile per ingest
// and the sustained rate of back-to-back ingests. The baseline is the same library receiving the
// bare minimum of a new clip (one clip row and one representation row in one write transaction),
// measured in the same run.
//
// Libraries are built once with the repository's own writers (payload rows, event, search row) in
// large transactions and cached under the build folder (bench-cache/); each benchmark works on a
// fresh copy of the cached file, so runs do not drift.
#include "BenchSupport.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/Connection.h"
#include "TavloDomain/SecretKeyStoring.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSealer.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TextHash.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace tavlo {
namespace {

constexpr std::int64_t buildBatch = 20'000;
constexpr int appCount = 24;

// The sealing key kept in memory, as in isolated mode.
class MemoryKeyStore final : public SecretKeyStoring {
public:
    Task<std::vector<std::uint8_t>> key(std::string) override { co_return std::vector<std::uint8_t>(32, 0x42); }
    Task<void> deleteKey(std::string) override { co_return; }
};

// The text of the library's clip number `index`: a line like those people copy, unique per index.
std::string storedText(std::int64_t index)
{
    const auto word = [&](std::int64_t salt) { return bench::words[static_cast<std::size_t>((index * 31 + salt) % 16)]; };
    return std::string(word(1)) + " " + word(7) + " #" + std::to_string(index) + " for the " + word(3) + " " + word(11);
}

CapturedClip capturedText(const std::string& text, std::int64_t appIndex)
{
    CapturedClip clip;
    clip.snapshot.items = {PasteboardItemSnapshot{{{"public.utf8-plain-text", {text.begin(), text.end()}}}}};
    clip.plainText = text;
    const std::string bundle = "org.example.App" + std::to_string(appIndex % appCount);
    clip.provenance.app = AppIdentity{bundle, "App " + std::to_string(appIndex % appCount)};
    clip.classification = Classification{ContentKind::text, {}, Sensitivity::none, std::nullopt, std::nullopt};
    clip.contentHash = Digest::sha256(text);
    clip.textHash = TextHash::digest(text);
    return clip;
}

std::filesystem::path cacheFolder()
{
    return std::filesystem::path(TAVLO_BENCH_CACHE_DIR);
}

// Writes `count` clips the way ingest stores them, in large transactions.
void fillLibrary(const std::filesystem::path& support, std::int64_t count)
{
    const std::shared_ptr<TavloDatabase> database = TavloDatabase::open(support / "Tavlo.sqlite", false);
    const BlobStore blobs(support / "Blobs");
    const Timestamp start = SystemTimeSource().now().advanced(Duration::days(-30));
    for (std::int64_t first = 0; first < count; first += buildBatch) {
        database->writer().blockingWrite([&](Connection& connection) {
            for (std::int64_t index = first; index < std::min(first + buildBatch, count); ++index) {
                const std::string text = storedText(index);
                const Timestamp at = start.advanced(Duration::seconds(static_cast<std::int64_t>(index * 2)));
                const std::optional<std::int64_t> app =
                    ClipRepository::upsertApp(connection, capturedText(text, index).provenance.app, at);
                bench::insertTextClip(connection, blobs, text, at, index + 1, app);
            }
        });
    }
    database->writer().blockingWrite([&](Connection& connection) {
        connection.execute("UPDATE meta SET value = ? WHERE key = 'recency_seq_high_water'", std::to_string(count));
    });
    database->writer().blockingWriteWithoutTransaction(
        [](Connection& connection) { connection.checkpoint(CheckpointMode::truncate); });
}

// A fresh copy of the cached library of `count` clips, opened with a repository over it.
struct OpenLibrary {
    explicit OpenLibrary(std::int64_t count)
    {
        std::filesystem::create_directories(folder.path() / "Blobs");
        const std::filesystem::path cached = bench::cachedLibrary(
            cacheFolder(), "library-" + std::to_string(count),
            [count](const std::filesystem::path& support) { fillLibrary(support, count); });
        std::filesystem::copy_file(cached, folder.path() / "Tavlo.sqlite");
        database = TavloDatabase::open(folder.path() / "Tavlo.sqlite", false);
        repository = std::make_unique<ClipRepository>(database, BlobStore(folder.path() / "Blobs"), time,
                                                      std::make_shared<ClipSealer>(std::make_shared<MemoryKeyStore>()));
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
    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<std::size_t>(state.max_iterations));
    std::int64_t iteration = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        ingestOne(iteration++);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p50_ms"] = bench::percentileOf(milliseconds, 0.50);
    state.counters["p99_ms"] = bench::percentileOf(milliseconds, 0.99);
    state.counters["clips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_IngestNewText(benchmark::State& state)
{
    OpenLibrary library(state.range(0));
    std::mt19937_64 random(7);
    measureIngests(state, [&](std::int64_t iteration) {
        const std::string text = storedText(state.range(0) + iteration) + " new " + std::to_string(random());
        const IngestResult result = syncWait(library.repository->ingest(capturedText(text, iteration)));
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
        const IngestResult result = syncWait(library.repository->ingest(capturedText(storedText(index), iteration)));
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
