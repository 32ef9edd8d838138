// A user's deletion at a million clips: the scrub that follows it a second later. It merges the
// full-text index, brings the relevance sidecar to the deletion and rewrites it with its live
// documents only, and empties the write-ahead log, all on the library's single writer, so a copy
// made meanwhile waits for it to end. What the user relies on is the whole of it: once it has run,
// no byte of the deleted text is left in the library's files.
//
// Each iteration deletes one clip of a fresh copy's million through the repository, untimed (its
// own scrub is never run: the background clock does not move), and times the scrub. The baseline
// is the same scrub with nothing deleted since the last one, measured in the same run: the part of
// the cost that the size of the library alone makes.
#include "BenchSupport.h"
#include "SearchLibrary.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabasePool.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSealer.h"
#include "TavloStorage/RelevanceIndex.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSupport/UUID.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t clipCount = 1'000'000;

// A fresh copy of the million clips with its sidecar, whose background work never runs by itself.
struct ScrubbedLibrary {
    ScrubbedLibrary()
    {
        fs::create_directories(folder.path() / "Blobs");
        bench::copyLibrary(bench::searchLibrary(fs::path(TAVLO_BENCH_CACHE_DIR), clipCount), folder.path() / "Tavlo.sqlite");
        database = TavloDatabase::open(folder.path() / "Tavlo.sqlite", false, BackgroundScheduling{clock, executor});
        database->relevanceIndex()->catchUp();
        repository = std::make_unique<ClipRepository>(database, BlobStore(folder.path() / "Blobs"), time,
                                                      std::make_shared<ClipSealer>(std::make_shared<bench::MemoryKeyStore>()));
    }

    ClipID liveClip(std::int64_t iteration) const
    {
        std::optional<ClipID> clip;
        database->writer().blockingRead([&](Connection& connection) {
            Statement row = connection.query("SELECT uuid FROM clip WHERE deleted_at IS NULL LIMIT 1 OFFSET ?", 1 + iteration * 7919);
            row.step();
            clip = ClipID(*UUID::fromBytes(row.blob(0)));
        });
        return *clip;
    }

    bool scrub() const { return syncWait(database->traceScrubber().scrub()); }

    bench::ScratchFolder folder{"deletion-scrub"};
    VirtualClock clock;
    ManualExecutor executor;
    SystemTimeSource time;
    std::shared_ptr<TavloDatabase> database;
    std::unique_ptr<ClipRepository> repository;
};

void reportScrubs(benchmark::State& state, const std::vector<double>& milliseconds)
{
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.5);
    state.counters["max_ms"] = milliseconds.back();
}

void BM_BaselineScrubWithNothingDeleted(benchmark::State& state)
{
    ScrubbedLibrary library;
    bool succeeded = library.scrub();
    const std::vector<double> runs = bench::timedRuns(state, [&](std::int64_t) { succeeded = library.scrub() && succeeded; });
    if (!succeeded)
        state.SkipWithError("a scrub failed");
    reportScrubs(state, runs);
}

void BM_ScrubAfterOneDeletion(benchmark::State& state)
{
    ScrubbedLibrary library;
    bool succeeded = library.scrub();
    const std::vector<double> runs = bench::timedRuns(
        state,
        [&](std::int64_t iteration) {
            syncWait(library.repository->delete_({library.liveClip(iteration)}));
            return iteration;
        },
        [&](std::int64_t) { succeeded = library.scrub() && succeeded; });
    if (!succeeded)
        state.SkipWithError("a scrub failed");
    reportScrubs(state, runs);
}

BENCHMARK(BM_BaselineScrubWithNothingDeleted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ScrubAfterOneDeletion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
