#include "Platform/Database/DatabasePool.h"

#include "Platform/Concurrency/PromptWakeUps.h"
#include "Platform/Database/DatabaseError.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>

namespace tavlo {
namespace {

// Readers of this process hold the log's write lock for an instant now and then (a reader that
// finds the log index changing under it rechecks it under that lock). The writer waits this long
// for such a lock instead of failing a write that nothing else competes with; a lock held longer,
// by another process, still fails the write.
constexpr int writerLockTimeoutMilliseconds = 50;

ConnectionOptions writerOptions(const DatabaseConfiguration& configuration)
{
    return ConnectionOptions{.readOnly = configuration.readOnly,
                             .foreignKeysEnabled = configuration.foreignKeysEnabled,
                             .lockTimeoutMilliseconds = writerLockTimeoutMilliseconds};
}

ConnectionOptions readerOptions(const DatabaseConfiguration& configuration)
{
    return ConnectionOptions{.readOnly = true, .foreignKeysEnabled = configuration.foreignKeysEnabled};
}

void switchToWriteAheadLog(Connection& writer)
{
    Statement statement = writer.query("PRAGMA journal_mode = WAL");
    const std::string mode = statement.step() ? statement.text(0) : std::string();
    if (mode != "wal")
        throw DatabaseError(SQLITE_ERROR,
                            "The database file '" + writer.path().string()
                                + "' could not switch to write-ahead logging; its journal mode stays '" + mode + "'",
                            std::string(statement.sql()));
}

} // namespace

std::unique_ptr<Connection> DatabasePool::writerFor(const std::filesystem::path& path, const DatabaseConfiguration& configuration)
{
    std::unique_ptr<Connection> writer = Connection::open(path, writerOptions(configuration));
    if (configuration.prepareConnection)
        configuration.prepareConnection(*writer);
    if (!configuration.readOnly)
        writer->waitingForLocks(Connection::openingLockWait, [&] { switchToWriteAheadLog(*writer); });
    return writer;
}

std::shared_ptr<DatabasePool> DatabasePool::open(const std::filesystem::path& path, DatabaseConfiguration configuration)
{
    // The writer is opened and prepared before any thread starts, so a file that cannot be
    // opened costs nothing more.
    std::unique_ptr<Connection> writer = writerFor(path, configuration);
    return std::shared_ptr<DatabasePool>(new DatabasePool(path, std::move(configuration), std::move(writer)));
}

Connection& DatabasePool::openWriter()
{
    if (!writer_)
        throw DatabaseError(SQLITE_CANTOPEN, "The database file '" + path_.string() + "' could not be opened again after it was replaced");
    return *writer_;
}

DatabasePool::OthersClosed DatabasePool::closeAllButTheWriter()
{
    OthersClosed closed{std::unique_lock(reopening_), {}};
    if (checkpointer_) {
        closed.checkpointsHeldOff = checkpointer_->holdOff();
        checkpointer_->closeConnection();
    }
    readers_.withLock([](Readers& readers) {
        assert(readers.idle.size() == static_cast<std::size_t>(readers.openCount) && "no read runs while the file is closed");
        readers.idle.clear();
        readers.openCount = 0;
    });
    return closed;
}

void DatabasePool::openWriterAgain()
{
    writer_ = writerFor(path_, configuration_);
    if (checkpointer_)
        watchLog(*configuration_.backgroundCheckpoints);
}

void DatabasePool::reopen(const std::function<void()>& whileClosed)
{
    waitFor(writerThread_, [&] {
        const OthersClosed closed = closeAllButTheWriter();
        writer_.reset();
        std::exception_ptr failure;
        try {
            whileClosed();
        } catch (...) {
            failure = std::current_exception();
        }
        openWriterAgain();
        damage_.withLock([](DamageReport& damage) { damage.reported = false; });
        if (failure)
            std::rethrow_exception(failure);
    });
}

// The writer's log, deleted or replaced beside the file, holds commits that only the writer can
// still read. They are copied into the file while no other connection of the pool is open (a
// TRUNCATE checkpoint, which also empties the log index that every connection shares, so none
// looks for those frames in the log it finds), and then the writer opens the file again, which
// puts a log back on disk. Until the copy can complete (a reader of another process holds it
// back), the writer keeps its log open and a later pass asks again.
void DatabasePool::recoverLostLog()
{
    const OthersClosed closed = closeAllButTheWriter();
    if (!writer_ || !checkpointer_->logLost())
        return;
    try {
        writer_->checkpoint(CheckpointMode::truncate);
    } catch (const DatabaseError&) {
        return;
    }
    writer_.reset();
    try {
        openWriterAgain();
    } catch (const DatabaseError&) {
        // Every write now fails, saying the file could not be opened again, and the copies wait
        // in memory where their callers keep them.
    }
}

DatabasePool::DatabasePool(std::filesystem::path path, DatabaseConfiguration configuration, std::unique_ptr<Connection> writer)
    : path_(std::move(path)), configuration_(std::move(configuration)), writer_(std::move(writer)), writerThread_(1),
      readerThreads_(static_cast<unsigned>(std::max(1, configuration_.maximumReaderCount)))
{
    // The writer mostly waits, for the disk and for the work it is handed; every write waits
    // for it, so it runs as soon as it wakes.
    writerThread_.execute([] { PromptWakeUps::forThisThread(); });
    if (!configuration_.backgroundCheckpoints || configuration_.readOnly)
        return;
    const BackgroundCheckpoints& checkpoints = *configuration_.backgroundCheckpoints;
    Executor* executor = checkpoints.executor;
    if (!executor) {
        checkpointThread_ = std::make_unique<ThreadPool>(1);
        executor = checkpointThread_.get();
    }
    checkpointExecutor_ = executor;
    // The writer's thread stops before the connections close, so a completion still queued there
    // finds the writer open.
    checkpointer_ = BackgroundCheckpointer::make(
        path_, checkpoints, *executor,
        [this](std::function<void(Connection&)> work) {
            writerThread_.execute([this, work = std::move(work)] {
                if (writer_)
                    work(*writer_);
            });
        },
        [this] { writerThread_.execute([this] { recoverLostLog(); }); });
    watchLog(checkpoints);
}

void DatabasePool::watchLog(const BackgroundCheckpoints& checkpoints)
{
    writer_->setLogHook(
        [checkpointer = checkpointer_.get()](Connection& writer, int logPages) { checkpointer->committed(writer, logPages); });
    // A log that grew past its limit while a reader held the copies back is cut back to it when it
    // starts over, so the file on disk does not keep the size of its longest run.
    Statement pageSize = writer_->query("PRAGMA page_size");
    const std::int64_t pageBytes = pageSize.step() ? pageSize.int64(0) : 4096;
    writer_->execute("PRAGMA journal_size_limit = " + std::to_string(checkpoints.writerPages * pageBytes));
    // The writer opens its log with the first read of the file; the log noted is then the one it
    // writes.
    writer_->execute("SELECT count(*) FROM sqlite_schema");
    checkpointer_->noteLog();
}

Task<std::optional<CheckpointProgress>> DatabasePool::copyLogAside()
{
    if (!checkpointer_ || isClosed())
        co_return std::nullopt;
    co_await checkpointExecutor_->schedule();
    // Closed while it waited for the thread: the copy is left undone.
    if (isClosed())
        co_return std::nullopt;
    co_return checkpointer_->copy();
}

void DatabasePool::close()
{
    closed_.store(true, std::memory_order_release);
    if (checkpointer_)
        checkpointer_->stop();
    const Executor* current = Executor::current();
    if (isOwnThread() || (checkpointThread_ && current == checkpointThread_.get()))
        return;
    // A write queued before the checkpointer stopped may still have asked its thread for a pass,
    // and a pass may have handed the writer a log to recover: the writer is waited for on both
    // sides of the checkpoint thread.
    writerThread_.waitUntilIdle();
    if (checkpointThread_)
        checkpointThread_->waitUntilIdle();
    writerThread_.waitUntilIdle();
    readerThreads_.waitUntilIdle();
}

void DatabasePool::waitForBackgroundCheckpoints()
{
    if (checkpointThread_)
        runAndWait(*checkpointThread_, [] {});
}

void DatabasePool::stopBackgroundCheckpoints()
{
    if (checkpointer_)
        checkpointer_->stopCopies();
}

DatabasePool::~DatabasePool()
{
    // The checkpointer may outlive the pool for a moment in a timer firing on the clock's thread;
    // it must not hand work to the threads the pool is about to stop.
    if (checkpointer_)
        checkpointer_->stop();
}

DatabasePool::ReaderLease::ReaderLease(DatabasePool& pool, std::unique_ptr<Connection> connection)
    : pool_(&pool), connection_(std::move(connection))
{
}

DatabasePool::ReaderLease::~ReaderLease()
{
    if (!connection_)
        return;
    pool_->readers_.withLock([this](Readers& readers) { readers.idle.push_back(std::move(connection_)); });
    if (pool_->checkpointer_)
        pool_->checkpointer_->readEnded();
}

DatabasePool::ReaderLease DatabasePool::leaseReader()
{
    std::unique_ptr<Connection> idle = readers_.withLock([this](Readers& readers) -> std::unique_ptr<Connection> {
        if (readers.idle.empty()) {
            // There are as many reader threads as readers: a thread that finds none idle may open one.
            ++readers.openCount;
            assert(readers.openCount <= std::max(1, configuration_.maximumReaderCount));
            return nullptr;
        }
        std::unique_ptr<Connection> connection = std::move(readers.idle.back());
        readers.idle.pop_back();
        return connection;
    });
    if (idle)
        return ReaderLease(*this, std::move(idle));

    try {
        std::unique_ptr<Connection> connection = Connection::open(path_, readerOptions(configuration_));
        if (configuration_.prepareConnection)
            configuration_.prepareConnection(*connection);
        return ReaderLease(*this, std::move(connection));
    } catch (...) {
        readers_.withLock([](Readers& readers) { --readers.openCount; });
        throw;
    }
}

std::int64_t DatabasePool::releaseMemory()
{
    const auto release = [](Connection& connection) {
        connection.releaseMappedPages();
        return connection.releaseCachedPages();
    };
    return waitFor(writerThread_, [&] {
        std::int64_t released = writer_ ? release(*writer_) : 0;
        // Under the lock no read can lease an idle reader, so none is used on two threads at once.
        readers_.withLock([&](Readers& readers) {
            for (const std::unique_ptr<Connection>& reader : readers.idle)
                released += release(*reader);
        });
        return released;
    });
}

DatabasePool::SweepSettings::SweepSettings(Connection* connection) : connection_(connection)
{
    if (connection_ == nullptr)
        return;
    mapLimit_ = connection_->replaceMemoryMapLimit(0);
    {
        Statement size = connection_->query("PRAGMA cache_size");
        cacheSize_ = size.step() ? size.int64(0) : 0;
    }
    connection_->execute("PRAGMA cache_size = -" + std::to_string(sweepCacheKibibytes));
}

DatabasePool::SweepSettings::~SweepSettings()
{
    if (connection_ == nullptr)
        return;
    connection_->releaseCachedPages();
    try {
        connection_->execute("PRAGMA cache_size = " + std::to_string(cacheSize_));
        connection_->replaceMemoryMapLimit(mapLimit_);
    } catch (const DatabaseError&) {
        // The read itself has its result; the reader goes on with the sweep's settings.
    }
}

void DatabasePool::observeDamage(std::function<void(const DatabaseError&)> observer)
{
    damage_.withLock([&](DamageReport& damage) { damage.observer = std::move(observer); });
}

void DatabasePool::noteFailure(const DatabaseError& error)
{
    if (!error.isCorruption())
        return;
    // The observer runs outside the lock, once: every later failure says the same.
    std::function<void(const DatabaseError&)> observer = damage_.withLock([](DamageReport& damage) {
        if (damage.reported || !damage.observer)
            return std::function<void(const DatabaseError&)>{};
        damage.reported = true;
        return damage.observer;
    });
    if (observer)
        observer(error);
}

void DatabasePool::runAndWait(Executor& executor, const std::function<void()>& job)
{
    assert(!isOwnThread() && "a blocking database call from the pool's own thread never finishes");
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr failure;
    executor.execute([&] {
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        // The job lets go of the error before it signals, so the error's last owner is the
        // waiting thread.
        std::lock_guard lock(mutex);
        done = true;
        finished.notify_one();
    });
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done; });
    if (failure)
        std::rethrow_exception(failure);
}

bool DatabasePool::isOwnThread() const
{
    const Executor* current = Executor::current();
    return current == &writerThread_ || current == &readerThreads_;
}

} // namespace tavlo
