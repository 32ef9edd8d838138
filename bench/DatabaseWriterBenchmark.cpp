// Throughput of small write transactions through the pool's writer.
//
// The baseline is SQLite used directly on the calling thread with one reused statement; the
// pool's figures add the hop to the writer thread, the transaction wrapper and the statement
// cache. Every run writes to a fresh file in write-ahead-log mode with synchronous NORMAL, as
// the library is configured.
#include "BenchSupport.h"

#include "Platform/Database/DatabasePool.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace tavlo {
namespace {

constexpr const char* prepareSQL = "PRAGMA synchronous = NORMAL";
constexpr const char* schemaSQL = "CREATE TABLE event (id INTEGER PRIMARY KEY, at INTEGER NOT NULL, body TEXT NOT NULL)";
constexpr const char* insertSQL = "INSERT INTO event (at, body) VALUES (?, ?)";

std::shared_ptr<DatabasePool> openPool(const std::filesystem::path& folder)
{
    DatabaseConfiguration configuration;
    configuration.prepareConnection = [](Connection& c) { c.execute(prepareSQL); };
    auto pool = DatabasePool::open(folder / "bench.sqlite", configuration);
    pool->blockingWrite([](Connection& c) { c.execute(schemaSQL); });
    return pool;
}

void BM_DirectSQLiteTransaction(benchmark::State& state)
{
    const bench::ScratchFolder folder("writer");
    sqlite3* db = nullptr;
    sqlite3_open((folder.path() / "bench.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, prepareSQL, nullptr, nullptr, nullptr);
    sqlite3_exec(db, schemaSQL, nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, insertSQL, -1, &insert, nullptr);
    std::int64_t at = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int64(insert, 1, ++at);
        sqlite3_bind_text(insert, 2, "a copied line of text", -1, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE)
            state.SkipWithError("insert failed");
        sqlite3_reset(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectSQLiteTransaction)->UseRealTime();

void BM_PoolBlockingWrite(benchmark::State& state)
{
    const bench::ScratchFolder folder("writer");
    auto pool = openPool(folder.path());
    std::int64_t at = 0;
    for (auto _ : state) {
        pool->blockingWrite([&at](Connection& c) { c.execute(insertSQL, ++at, "a copied line of text"); });
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolBlockingWrite)->UseRealTime();

// Several threads ask at once; the writer serialises them.
void BM_PoolContendedWrites(benchmark::State& state)
{
    static bench::ScratchFolder* folder = nullptr;
    static std::shared_ptr<DatabasePool> pool;
    static std::atomic<std::int64_t> at = 0;
    if (state.thread_index() == 0) {
        folder = new bench::ScratchFolder("writer");
        pool = openPool(folder->path());
    }
    for (auto _ : state) {
        pool->blockingWrite([](Connection& c) { c.execute(insertSQL, ++at, "a copied line of text"); });
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        pool.reset();
        delete folder;
    }
}
BENCHMARK(BM_PoolContendedWrites)->Threads(4)->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
