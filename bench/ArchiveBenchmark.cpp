// Export and import of the archive package with the 100,000-clip text library, as the application
// runs them (a sealer present, the stores of the storage module), and the import of another
// clipboard manager's store.
//
// Export writes the whole history of a fresh copy of the cached library into a package; its
// baseline reads the same clips through the archive port alone (archivedClip for every identifier
// archivableClipIDs lists), the least an export must do. Import reads that package into an empty
// library under skipExisting; its baseline ingests the same texts into an empty library through
// the clip store, as capture would. Each figure is one whole run: clips per second, and the growth
// of the process's peak resident memory during the run (the peak is reset first through
// /proc/self/clear_refs). Run it held to two cores: taskset -c 0,1.
//
// The other manager's import reads a store built from the test fixture (450 items, 248 of them
// clips) or one of 200 images of 8 MB each into an empty library; its baseline only reads the
// same store through the importer's stream. There the memory figure is the point: the stream holds
// at most one batch of content, however large the store. The allocator keeps the arenas the
// application keeps, or freed batches would stay resident in the arena of each thread that read
// one.
#include "BenchSupport.h"

#include "Platform/Concurrency/AllocatorArenas.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloArchive/ArchiveExporter.h"
#include "TavloArchive/ArchiveImporter.h"
#include "TavloArchive/MaccyImporter.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSealer.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/SnippetRepository.h"
#include "TavloStorage/TavloDatabase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace tavlo {
namespace {

constexpr std::int64_t clipCount = 100'000;

// A library in a folder of its own, a copy of the cached text library or empty, with the stores
// over it.
struct Library {
    Library(const std::filesystem::path& support, bool filled)
    {
        std::filesystem::create_directories(support / "Blobs");
        if (filled)
            bench::copyLibrary(bench::textLibrary(TAVLO_BENCH_CACHE_DIR, clipCount), support / "Tavlo.sqlite");
        database = TavloDatabase::open(support / "Tavlo.sqlite", false);
        const BlobStore blobs(support / "Blobs");
        clips = std::make_shared<ClipRepository>(database, blobs, *time,
                                                 std::make_shared<ClipSealer>(std::make_shared<bench::MemoryKeyStore>()));
        organization = std::make_shared<OrganizationRepository>(database, blobs, *time);
        snippets = std::make_shared<SnippetRepository>(database, *time);
        profiles = std::make_shared<ProfileRepository>(database, *time);
    }

    ArchiveExporter exporter() const { return ArchiveExporter(clips, organization, snippets, profiles, time, "bench", "UTC"); }
    ArchiveImporter importer() const { return ArchiveImporter(clips, organization, snippets, profiles, time); }

    std::shared_ptr<const SystemTimeSource> time = std::make_shared<SystemTimeSource>();
    std::shared_ptr<TavloDatabase> database;
    std::shared_ptr<ClipRepository> clips;
    std::shared_ptr<OrganizationRepository> organization;
    std::shared_ptr<SnippetRepository> snippets;
    std::shared_ptr<ProfileRepository> profiles;
};

// Runs `work` once and reports its rate over `clips` clips and the peak memory it added.
template <typename Work> void measureRun(benchmark::State& state, std::int64_t clips, Work work)
{
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak to the present size
        const std::int64_t before = bench::statusKilobytes("VmRSS");
        const auto begin = std::chrono::steady_clock::now();
        work();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        state.counters["clips_per_s"] = static_cast<double>(clips) / seconds;
        state.counters["peak_rss_growth_MB"] = static_cast<double>(bench::statusKilobytes("VmHWM") - before) / 1024.0;
    }
}

ExportOptions history()
{
    ExportOptions options;
    options.includeHistory = true;
    return options;
}

void BM_Export(benchmark::State& state)
{
    bench::ScratchFolder folder{"archive"};
    const Library library(folder.path() / "Support", true);
    measureRun(state, clipCount, [&] { syncWait(library.exporter().export_(folder.path(), history(), nullptr)); });
}

void BM_BaselineReadArchivedClips(benchmark::State& state)
{
    bench::ScratchFolder folder{"archive"};
    const Library library(folder.path() / "Support", true);
    measureRun(state, clipCount, [&] {
        for (const ClipID& id : syncWait(library.clips->archivableClipIDs())) {
            if (!syncWait(library.clips->archivedClip(id)))
                state.SkipWithError("a listed clip could not be read");
        }
    });
}

void BM_Import(benchmark::State& state)
{
    bench::ScratchFolder folder{"archive"};
    std::filesystem::path package;
    {
        const Library source(folder.path() / "Source", true);
        package = syncWait(source.exporter().export_(folder.path(), history(), nullptr));
    }
    const Library target(folder.path() / "Support", false);
    measureRun(state, clipCount, [&] {
        const ImportReport report = syncWait(target.importer().importArchive(package, ConflictPolicy::skipExisting));
        if (report.imported != clipCount)
            state.SkipWithError("not every clip was imported");
    });
}

void BM_BaselineIngestTexts(benchmark::State& state)
{
    bench::ScratchFolder folder{"archive"};
    const Library target(folder.path() / "Support", false);
    measureRun(state, clipCount, [&] {
        for (std::int64_t index = 0; index < clipCount; ++index) {
            syncWait(target.clips->ingest(bench::capturedText(bench::libraryText(index), index)));
        }
    });
}

// The other manager's store: the test fixture (0) or 200 images of 8 MB (1), and its clip count.
std::pair<std::filesystem::path, std::int64_t> competitorStore(const std::filesystem::path& folder, std::int64_t which)
{
    const auto fixture = [](const char* name) {
        std::ifstream input(std::filesystem::path(TAVLO_FIXTURES_DIR) / "maccy" / name);
        return std::string(std::istreambuf_iterator<char>(input), {});
    };
    std::string sql = fixture("schema.sql");
    sql += which == 0 ? fixture("store.sql")
                      : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                        "INSERT INTO ZHISTORYITEM (Z_PK, ZFIRSTCOPIEDAT) SELECT i, i FROM n;"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                        "INSERT INTO ZHISTORYITEMCONTENT (ZITEM, ZTYPE, ZVALUE) SELECT i, 'public.png', randomblob(8000000) FROM n;";
    const std::filesystem::path file = folder / "Storage.sqlite";
    sqlite3* handle = nullptr;
    sqlite3_open(file.c_str(), &handle);
    const int result = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    if (result != SQLITE_OK)
        throw std::runtime_error("The store could not be built");
    return {file, which == 0 ? 248 : 200};
}

CompetitorImportOptions keepingDates()
{
    return CompetitorImportOptions{ConflictPolicy::skipExisting, true, std::nullopt, nullptr, nullptr};
}

Task<std::int64_t> countedClips(PullStream<ImportedClip> stream)
{
    std::int64_t count = 0;
    while (std::optional<ImportedClip> clip = co_await stream.next())
        ++count;
    co_return count;
}

void BM_CompetitorBaselineRead(benchmark::State& state)
{
    bench::ScratchFolder folder{"competitor"};
    const auto [store, clips] = competitorStore(folder.path(), state.range(0));
    measureRun(state, clips, [&] {
        if (syncWait(countedClips(MaccyImporter().importedClips(store))) != clips)
            state.SkipWithError("the store did not give every clip");
    });
}

void BM_CompetitorImport(benchmark::State& state)
{
    bench::ScratchFolder folder{"competitor"};
    const auto [store, clips] = competitorStore(folder.path(), state.range(0));
    const Library target(folder.path() / "Support", false);
    measureRun(state, clips, [&] {
        const ImportReport report = syncWait(target.importer().importCompetitor(std::make_shared<MaccyImporter>(), store, keepingDates()));
        if (report.imported != clips)
            state.SkipWithError("not every clip was imported");
    });
}

BENCHMARK(BM_BaselineReadArchivedClips)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Export)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_BaselineIngestTexts)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Import)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CompetitorBaselineRead)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompetitorImport)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

int main(int argc, char** argv)
{
    tavlo::limitAllocatorArenas();
    return tavlo::bench::runBenchmarks(argc, argv);
}
