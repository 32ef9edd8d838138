// The connections to one database file: a single writer and a few readers.
//
// Every write runs on the writer connection, one at a time, in the order the writes were asked
// for: the writer has a thread of its own, so blocking SQLite calls never hold up the shared
// thread pool. Reads run on up to `maximumReaderCount` reader connections, on a small pool of
// threads of their own; in write-ahead-log mode each read sees the last state committed when it
// began and never waits for the writer. Each connection is prepared by the configuration's hook
// before its first use; a reader whose preparation fails is closed, never used, and the read that
// needed it fails with the preparation's error. Readers have no busy handler; the writer waits
// at most a few milliseconds for a lock, long enough for the instants a reader of this process
// holds one, so a lock held by another process still fails a write almost at once. With
// BackgroundCheckpoints configured, the log is checkpointed on a connection and thread of its own
// instead of inside the writer's commits, and a log deleted beside the file while the pool runs is
// copied into the file by the writer, which then opens the file again (BackgroundCheckpointer.h).
//
// The asynchronous forms hand the closure a Connection on the right thread; the awaiting
// coroutine resumes on its own executor. The blocking forms are for start-up code and tests and
// must not be called from the pool's own threads. The pool must outlive the tasks it returns.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Database/BackgroundCheckpointer.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseConfiguration.h"
#include "Platform/Database/DatabaseError.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace tavlo {

class DatabasePool {
public:
    // The page cache of a read that sweeps the file (readWithoutMap), in KiB.
    static constexpr int sweepCacheKibibytes = 1024;

    template <typename Work> using WorkResult = std::remove_cvref_t<std::invoke_result_t<Work&, Connection&>>;

    // Opens the file (a read-write pool creates it), prepares the writer and, unless read-only,
    // switches the file to write-ahead logging. Throws DatabaseError, or the preparation's error.
    static std::shared_ptr<DatabasePool> open(const std::filesystem::path& path, DatabaseConfiguration configuration);
    ~DatabasePool();
    DatabasePool(const DatabasePool&) = delete;
    DatabasePool& operator=(const DatabasePool&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Called once, on the pool's thread that met it, with the first error of a later read or
    // write that finds the file damaged or no database (SQLITE_CORRUPT, SQLITE_NOTADB). A damage
    // met before the observer is set is not reported to it.
    void observeDamage(std::function<void(const DatabaseError&)> observer);
    const DatabaseConfiguration& configuration() const { return configuration_; }

    // Runs `work` in a write transaction on the writer: committed when it returns, rolled back
    // when it throws (the error passes on unchanged).
    template <typename Work> Task<WorkResult<Work>> write(Work work)
    {
        co_await writerThread_.schedule();
        co_return runWrite(work);
    }

    // Runs `work` on the writer outside any transaction, in turn with the other writes: for
    // statements that cannot run in a transaction (checkpoints, VACUUM, migrations that manage
    // their own transactions). No background checkpoint runs meanwhile, so a checkpoint of the
    // work's own never finds the log's checkpoint lock taken.
    template <typename Work> Task<WorkResult<Work>> writeWithoutTransaction(Work work)
    {
        co_await writerThread_.schedule();
        co_return runWithoutTransaction(work);
    }

    // Copies the log into the file on the background checkpoints' own connection and thread, so
    // that work waiting for a short log need not hold the writer while the log is flushed and
    // copied. Where the copy left the log, or none without background checkpoints, when the copy
    // could not run or once the pool is closed.
    Task<std::optional<CheckpointProgress>> copyLogAside();
    // For the owners of the library as they let go of it, while the executors their tasks resume
    // on still live: every task the pool's own threads hold (the copies and checkpoints of its
    // checkpoint thread, the writes and reads queued) runs to its end and hands its continuation
    // to its executor before this returns, and no copy or checkpoint starts afterwards. A task
    // that waits in steps on the log (LogBound) asks isClosed and ends. Writes and reads asked
    // later still run, for whoever still holds the pool. Called on one of the pool's own threads,
    // it waits for nothing. Idempotent.
    void close();
    bool isClosed() const { return closed_.load(std::memory_order_acquire); }
    // Blocks until the copies asked of the pool's own checkpoint thread so far have run: for tests
    // that settle every piece of background work. Returns at once where checkpoints run on an
    // executor the caller passed in, or not in the background.
    void waitForBackgroundCheckpoints();
    // For a library about to close: the background checkpoints copy nothing more, and one that
    // copies now is interrupted (BackgroundCheckpointer::stopCopies).
    void stopBackgroundCheckpoints();

    // Runs `work` in a read transaction on a reader connection: one committed snapshot.
    template <typename Work> Task<WorkResult<Work>> read(Work work)
    {
        co_await readerThreads_.schedule();
        co_return runRead(work);
    }

    // read() with the reader's memory map off for the read: for reads that sweep much of the file
    // now and then (maintenance, a backup). Every page read through a map stays resident in the
    // process until the map goes, so a sweep through it would raise the resident size by all it
    // read, up to the map's whole size, for as long as it runs. Without the map its pages pass
    // through the reader's page cache, cut for the sweep to `sweepCacheKibibytes`: a sweep reads
    // each page once, so a larger cache would only fill with pages it never reads again. Once the
    // transaction has ended the reader gives back that cache, takes its own size again and maps
    // the file again for the reads that follow.
    template <typename Work> Task<WorkResult<Work>> readWithoutMap(Work work)
    {
        co_await readerThreads_.schedule();
        co_return runRead(work, true);
    }

    template <typename Work> WorkResult<Work> blockingWrite(Work work)
    {
        return waitFor(writerThread_, [&] { return runWrite(work); });
    }

    template <typename Work> WorkResult<Work> blockingWriteWithoutTransaction(Work work)
    {
        return waitFor(writerThread_, [&] { return runWithoutTransaction(work); });
    }

    template <typename Work> WorkResult<Work> blockingRead(Work work)
    {
        return waitFor(readerThreads_, [&] { return runRead(work); });
    }

    // Closes every connection to the file, runs `whileClosed` (which may replace the file and its
    // side files), and opens the writer again as `open` did; readers open again on demand. Writes
    // wait in turn and reads wait at the door meanwhile; reads already running end first. The
    // damage observer may hear of damage again. Throws the error of `whileClosed` (the file is
    // reopened all the same) or of the reopening, after which every write fails until the next
    // reopen. Blocking, like the forms above.
    void reopen(const std::function<void()>& whileClosed);

    // For a process gone idle after a burst of work, whose connections would otherwise hold what
    // it brought in until they close: frees the page caches of the writer and of the idle readers
    // and lets go of the pages they read through memory maps (Connection::releaseMappedPages), in
    // the writer's turn. Returns the bytes the page caches held less. A reader lent to a read keeps
    // both. Later reads and writes bring in again what they need. Blocking, like the forms above.
    std::int64_t releaseMemory();

private:
    struct Readers {
        std::vector<std::unique_ptr<Connection>> idle;
        int openCount = 0;
    };

    // A reader connection lent to one read; it goes back to the idle readers afterwards.
    class ReaderLease {
    public:
        ReaderLease(DatabasePool& pool, std::unique_ptr<Connection> connection);
        ReaderLease(ReaderLease&&) noexcept = default;
        ~ReaderLease();
        Connection& connection() { return *connection_; }

    private:
        DatabasePool* pool_;
        std::unique_ptr<Connection> connection_;
    };

    DatabasePool(std::filesystem::path path, DatabaseConfiguration configuration, std::unique_ptr<Connection> writer);
    // Hands the writer's commits to the checkpointer and bounds the log it leaves on disk.
    void watchLog(const BackgroundCheckpoints& checkpoints);

    // On the writer's thread: waits for the reads that run, closes the readers and the
    // checkpoints' connection, and keeps reads and checkpoints out while the value lives.
    struct OthersClosed {
        std::unique_lock<std::shared_mutex> readsKeptOut;
        std::unique_lock<std::recursive_mutex> checkpointsHeldOff;
    };
    OthersClosed closeAllButTheWriter();
    // Opens and prepares the writer as `open` did, after it was closed.
    void openWriterAgain();
    // In the writer's turn, when the checkpointer finds the writer's log gone from beside the file.
    void recoverLostLog();

    template <typename Work> WorkResult<Work> runWrite(Work& work)
    {
        return noticingDamage([&] { return openWriter().inTransaction(TransactionKind::write, work); });
    }

    template <typename Work> WorkResult<Work> runWithoutTransaction(Work& work)
    {
        std::unique_lock<std::recursive_mutex> checkpointsHeldOff;
        if (checkpointer_)
            checkpointsHeldOff = checkpointer_->holdOff();
        return noticingDamage([&] { return work(openWriter()); });
    }

    template <typename Work> WorkResult<Work> runRead(Work& work, bool withoutMap = false)
    {
        const std::shared_lock open(reopening_);
        return noticingDamage([&] {
            ReaderLease lease = leaseReader();
            const SweepSettings sweep(withoutMap ? &lease.connection() : nullptr);
            return lease.connection().inTransaction(TransactionKind::read, work);
        });
    }

    // The writer, on its own thread; throws when a reopening failed to open it.
    Connection& openWriter();
    // Opens and prepares the writer of the file, in write-ahead-log mode unless read-only.
    static std::unique_ptr<Connection> writerFor(const std::filesystem::path& path, const DatabaseConfiguration& configuration);

    // Turns a connection's memory map off and cuts its page cache to a sweep's while it lives,
    // unmapping what earlier reads mapped, and when it goes, after the transaction it outlives,
    // frees the pages the connection cached meanwhile and puts the map's limit and the cache's
    // size back. A reader whose settings could not be put back reads through a small page cache
    // until it closes: slower, never wrong.
    class SweepSettings {
    public:
        explicit SweepSettings(Connection* connection);
        ~SweepSettings();
        SweepSettings(const SweepSettings&) = delete;
        SweepSettings& operator=(const SweepSettings&) = delete;

    private:
        Connection* connection_;
        std::int64_t mapLimit_ = 0;
        std::int64_t cacheSize_ = 0; // as PRAGMA cache_size gives it
    };

    // Runs the job; a DatabaseError that says the file is damaged is reported to the damage
    // observer on its way out.
    template <typename Job> auto noticingDamage(Job job) -> decltype(job())
    {
        try {
            return job();
        } catch (const DatabaseError& error) {
            noteFailure(error);
            throw;
        }
    }
    void noteFailure(const DatabaseError& error);

    // Runs the job on the executor and blocks the calling thread until it has finished,
    // returning its value or rethrowing its error.
    template <typename Job> auto waitFor(Executor& executor, Job job) -> decltype(job())
    {
        using Result = decltype(job());
        if constexpr (std::is_void_v<Result>) {
            runAndWait(executor, job);
        } else {
            std::optional<Result> result;
            runAndWait(executor, [&] { result.emplace(job()); });
            return std::move(*result);
        }
    }
    void runAndWait(Executor& executor, const std::function<void()>& job);

    // An idle reader, or a new one opened and prepared on the calling reader thread.
    ReaderLease leaseReader();
    bool isOwnThread() const;

    std::filesystem::path path_;
    DatabaseConfiguration configuration_;
    // With BackgroundCheckpoints only. It outlives the writer, whose log hook points at it.
    std::shared_ptr<BackgroundCheckpointer> checkpointer_;
    Executor* checkpointExecutor_ = nullptr; // the checkpointer's
    std::unique_ptr<Connection> writer_;
    Locked<Readers> readers_;
    struct DamageReport {
        std::function<void(const DatabaseError&)> observer;
        bool reported = false;
    };
    Locked<DamageReport> damage_;
    // Held shared by every read, exclusively while the file is closed by reopen().
    std::shared_mutex reopening_;
    std::atomic<bool> closed_ = false;
    // When BackgroundCheckpoints names no executor. It stops after the writer's thread, because a
    // write still queued there can ask it for a checkpoint.
    std::unique_ptr<ThreadPool> checkpointThread_;
    // Declared last so that they stop first: jobs still queued run while the connections exist.
    ThreadPool writerThread_;
    ThreadPool readerThreads_;
};

} // namespace tavlo
