// Making the library of a first launch: the file prepared as every launch prepares its writer,
// switched to the write-ahead log and brought to the latest schema, while the launch waits.
//
// The baseline brings the same new file forward one migration at a time, as a file of an older
// version is: SQLite reads its whole schema again after every added column.
#include "BenchSupport.h"

#include "Platform/Database/DatabasePool.h"
#include "TavloStorage/LibrarySchema.h"
#include "TavloStorage/TavloDatabase.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace tavlo {
namespace {

void makeLibraries(benchmark::State& state, bool migratedInTurn)
{
    const bench::ScratchFolder folder("new-library");
    const DatabaseMigrator migrator = LibrarySchema::migrator();
    int number = 0;
    for (auto _ : state) {
        const std::filesystem::path file = folder.path() / ("library-" + std::to_string(++number) + ".sqlite");
        DatabaseConfiguration configuration{.foreignKeysEnabled = true, .prepareConnection = &TavloDatabase::prepareConnection};
        std::shared_ptr<DatabasePool> pool = DatabasePool::open(file, std::move(configuration));
        pool->blockingWriteWithoutTransaction([&](Connection& writer) {
            // A file that has recorded no migration yet is brought forward through each of them.
            if (migratedInTurn)
                writer.execute(std::string("CREATE TABLE ") + DatabaseMigrator::bookkeepingTable
                               + " (identifier TEXT NOT NULL PRIMARY KEY)");
            migrator.migrate(writer);
        });
    }
}

void BM_NewLibrary(benchmark::State& state)
{
    makeLibraries(state, false);
}
BENCHMARK(BM_NewLibrary)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();

void BM_BaselineNewLibraryMigratedInTurn(benchmark::State& state)
{
    makeLibraries(state, true);
}
BENCHMARK(BM_BaselineNewLibraryMigratedInTurn)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
