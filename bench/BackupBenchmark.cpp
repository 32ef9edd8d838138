// Backup of a 100 MB library: the maintenance repository's online backup into a new file through
// its temporary sibling, switched to rollback-journal mode and renamed into place.
//
// The baseline copies the same library file durably the plainest way (copy, fsync), measured in
// the same run; the backup adds the page-by-page copy through the database engine from a reader
// snapshot, the journal-mode switch and the rename. The library is built once per run in the
// set-up: text clips of about 4 KiB stored the way ingest stores them (clip row, representation,
// copy event, search row), until the database file holds 100 MiB.
#include "BenchSupport.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/Connection.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/MaintenanceRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t librarySize = 100 * 1024 * 1024;
constexpr std::int64_t clipsPerTransaction = 2'000;
constexpr std::size_t clipTextSize = 4'000;

// Text like a pasted paragraph, distinct per clip.
std::string clipText(std::int64_t index)
{
    std::string text = "#";
    text += std::to_string(index);
    std::uint64_t state = static_cast<std::uint64_t>(index) * 6364136223846793005u + 1442695040888963407u;
    while (text.size() < clipTextSize) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        text += ' ';
        text += bench::words[(state >> 33) % bench::words.size()];
    }
    return text;
}

std::int64_t databaseBytes(Connection& connection)
{
    Statement size = connection.query("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()");
    size.step();
    return size.int64(0);
}

// The library of the run: built on first use, opened for the whole run.
struct BenchLibrary {
    BenchLibrary()
    {
        database = TavloDatabase::open(folder.path() / "Tavlo.sqlite", false);
        const BlobStore blobs(folder.path() / "Blobs");
        const Timestamp start = SystemTimeSource().now().advanced(Duration::days(-30));
        std::int64_t index = 0;
        while (database->writer().blockingRead([](Connection& connection) { return databaseBytes(connection); }) < librarySize) {
            database->writer().blockingWrite([&](Connection& connection) {
                for (const std::int64_t last = index + clipsPerTransaction; index < last; ++index) {
                    bench::insertTextClip(connection, blobs, clipText(index), start.advanced(Duration::seconds(index)),
                                          ClipRepository::nextRecencySeq(connection));
                }
            });
        }
        database->writer().blockingWriteWithoutTransaction([](Connection& connection) { connection.checkpoint(CheckpointMode::truncate); });
        maintenance = std::make_unique<MaintenanceRepository>(database, blobs, time);
        clipCount = index;
    }

    static BenchLibrary& shared()
    {
        static BenchLibrary library;
        return library;
    }

    bench::ScratchFolder folder{"backup"};
    SystemTimeSource time;
    std::shared_ptr<TavloDatabase> database;
    std::unique_ptr<MaintenanceRepository> maintenance;
    std::int64_t clipCount = 0;
};

std::int64_t fileSize(const fs::path& file)
{
    return static_cast<std::int64_t>(fs::file_size(file));
}

void BM_BaselineDurableFileCopy(benchmark::State& state)
{
    BenchLibrary& library = BenchLibrary::shared();
    const fs::path source = library.folder.path() / "Tavlo.sqlite";
    const fs::path copy = library.folder.path() / "copy.sqlite";
    for (auto _ : state) {
        fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
        const int descriptor = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0 || ::fsync(descriptor) != 0) {
            state.SkipWithError("the plain copy failed");
            break;
        }
        ::close(descriptor);
        state.PauseTiming();
        fs::remove(copy);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * fileSize(source));
}

void BM_Backup(benchmark::State& state)
{
    BenchLibrary& library = BenchLibrary::shared();
    const fs::path destination = library.folder.path() / "Backups" / "Tavlo-bench.sqlite";
    for (auto _ : state)
        syncWait(library.maintenance->backup(destination));
    state.SetBytesProcessed(state.iterations() * fileSize(destination));
    state.counters["clips"] = static_cast<double>(library.clipCount);
    state.counters["MiB"] = static_cast<double>(fileSize(destination)) / (1024.0 * 1024.0);
}

BENCHMARK(BM_BaselineDurableFileCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
