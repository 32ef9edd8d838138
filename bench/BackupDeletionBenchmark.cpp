// A user's deletion reaching a kept backup of a million clips: the background run that opens the
// backup, deletes the clip there as the library did and merges the backup's full-text index, so
// that no entry of the clip is left. The library keeps seven dated backups, so a deletion costs
// seven such runs, one after another, in the background.
//
// Each iteration copies the cached million-clip library into a backups folder as a backup is (one
// file in rollback-journal mode), untimed, lists one of its clips as deleted, and times the run.
// The baseline reads the whole backup file once, measured in the same run: the least any change
// that must reach every page of the index could cost.
#include "BenchSupport.h"
#include "SearchLibrary.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Database/Connection.h"
#include "TavloStorage/BackupScrubber.h"
#include "TavloSupport/UUID.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t clipCount = 1'000'000;

fs::path cacheFolder()
{
    return fs::path(TAVLO_BENCH_CACHE_DIR);
}

// The library copied into the folder as a kept backup: one file, rollback journal.
fs::path keptBackup(const fs::path& library, const fs::path& backups)
{
    fs::create_directories(backups);
    const fs::path backup = backups / "Tavlo-2026-01-02-030405.sqlite";
    fs::copy_file(library, backup, fs::copy_options::overwrite_existing);
    const std::unique_ptr<Connection> connection = Connection::open(backup, ConnectionOptions{});
    connection->execute("PRAGMA journal_mode = DELETE");
    return backup;
}

ClipID liveClip(const fs::path& backup, std::int64_t iteration)
{
    const std::unique_ptr<Connection> connection = Connection::open(backup, ConnectionOptions{.readOnly = true});
    Statement row = connection->query("SELECT uuid FROM clip WHERE deleted_at IS NULL LIMIT 1 OFFSET ?", 1 + iteration * 7919);
    row.step();
    return ClipID(*UUID::fromBytes(row.blob(0)));
}

void BM_BaselineReadWholeBackup(benchmark::State& state)
{
    bench::ScratchFolder folder("backup-deletion");
    const fs::path backup = keptBackup(bench::searchLibrary(cacheFolder(), clipCount), folder.path() / "Backups");
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::ifstream file(backup, std::ios::binary);
        while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || file.gcount() > 0) { }
    }
    state.counters["MiB"] = static_cast<double>(fs::file_size(backup)) / (1024.0 * 1024.0);
}

void BM_DeletionReachesOneKeptBackup(benchmark::State& state)
{
    bench::ScratchFolder folder("backup-deletion");
    const fs::path library = bench::searchLibrary(cacheFolder(), clipCount);
    const fs::path backups = folder.path() / "Backups";
    ManualExecutor executor;
    VirtualClock clock;
    const std::shared_ptr<BackupScrubber> scrubber = BackupScrubber::make(backups, clock, executor);
    const std::vector<double> runs = bench::timedRuns(
        state,
        [&](std::int64_t iteration) {
            const fs::path backup = keptBackup(library, backups);
            scrubber->recordDeletion({liveClip(backup, iteration)}, bench::searchBenchNow());
            return iteration;
        },
        [&](std::int64_t) { scrubber->scrubBackups(); });
    if (scrubber->isPending())
        state.SkipWithError("the deletion did not reach the backup");
    state.counters["median_s"] = bench::percentile(runs, 0.5) / 1000.0;
    state.counters["seven_backups_s"] = 7.0 * bench::percentile(runs, 0.5) / 1000.0;
}

BENCHMARK(BM_BaselineReadWholeBackup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DeletionReachesOneKeptBackup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
