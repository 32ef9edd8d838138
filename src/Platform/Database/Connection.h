// One SQLite connection: statements, transactions, SQL functions, backup and checkpoints.
//
// Connections are opened in SQLite's multi-thread mode (no mutex of their own): each is used by
// one thread at a time, which the pool guarantees for its connections. Extended result codes are
// on, foreign keys follow the options, and by default no busy handler is installed, so a lock
// held by another process fails a statement at once instead of stalling the writer.
//
// Opened directly, a connection stands alone, without a pool's preparation: the health check of
// a library file, the destination of a backup, another application's store read once.
#pragma once

#include "Platform/Database/DatabaseFunction.h"
#include "Platform/Database/Statement.h"
#include "Platform/Database/StatementCache.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

struct sqlite3;

namespace tavlo {

struct ConnectionOptions {
    bool readOnly = false; // read-write connections create a missing file
    bool foreignKeysEnabled = true;
    // How long a statement waits for a lock that another connection holds; 0 fails at once.
    int lockTimeoutMilliseconds = 0;
    // Whether opening reads the schema, so that a file that is no database fails at once; off only
    // for salvage, which reads what it can of such a file.
    bool readsSchema = true;
};

enum class TransactionKind {
    read, // sees one committed snapshot, taken when the transaction begins
    write, // takes the write lock at once (BEGIN IMMEDIATE)
};

enum class CheckpointMode { passive, full, restart, truncate };

// Where a checkpoint left the write-ahead log: the frames it holds and how many of them, from its
// start, are now copied into the database file.
struct CheckpointProgress {
    int logFrames = 0;
    int copiedFrames = 0;
};

// What the last committed write transaction of a connection cost beyond its own statements, for
// the traces of slow writes. Taken with a few clock reads and one status call per transaction.
struct CommitCost {
    // The COMMIT statement, without the log hook it called: flushing pending full-text terms and
    // writing every dirty page to the log.
    std::chrono::steady_clock::duration commit{};
    // The log hook inside the commit (a checkpoint the writer ran itself).
    std::chrono::steady_clock::duration logHook{};
    // Pages written to the file before the commit because the page cache overflowed.
    std::int64_t spilledPages = 0;
};

class Connection {
public:
    // Opens the database file; throws DatabaseError when it cannot be opened or is no database.
    // A read-write opening creates a missing file, readable and writable by its owner only.
    static std::unique_ptr<Connection> open(const std::filesystem::path& path, const ConnectionOptions& options);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool isReadOnly() const;
    // The SQLite handle, for the extensions of this layer that take one (salvage, the incremental
    // integrity check); nobody else calls SQLite directly.
    sqlite3* handle() const { return handle_.get(); }

    // A compiled statement for one SQL statement, from the cache when it was compiled before.
    Statement prepare(std::string_view sql);

    // Runs one statement with its arguments, ignoring any rows it answers.
    template <typename... Arguments> void execute(std::string_view sql, const Arguments&... arguments)
    {
        prepare(sql).bind(arguments...).run();
    }

    // One statement with its arguments bound, ready for step().
    template <typename... Arguments> Statement query(std::string_view sql, const Arguments&... arguments)
    {
        Statement statement = prepare(sql);
        statement.bind(arguments...);
        return statement;
    }

    // Runs every statement of the text in order, without arguments (schema scripts, PRAGMA sets).
    void executeBatch(std::string_view sql);

    // How long the statements that open and prepare a connection wait for a lock that another
    // connection holds, whatever the connection's own timeout. The last connection to a file to
    // close copies the log back into it and holds the file meanwhile, which at a large log takes
    // seconds; a file opened again at once (after a repair, a restore, a reopen) meets that.
    static constexpr std::chrono::milliseconds openingLockWait{10'000};

    // Runs `work` with every statement waiting up to `wait` for a lock another connection holds,
    // then goes back to the connection's own timeout.
    void waitingForLocks(std::chrono::milliseconds wait, const std::function<void()>& work);

    // This connection, should it be the last to the file to close, leaves the log for the next
    // opening to copy instead of copying it as it closes. Not while another thread uses it.
    void leaveLogOnClose();

    std::int64_t lastInsertRowID() const;
    // Rows changed by the most recent INSERT, UPDATE or DELETE.
    std::int64_t changes() const;
    // Makes the statement running now, from any thread, fail with SQLITE_INTERRUPT as soon as it
    // next checks; its transaction is left to roll back. No effect once no statement runs.
    void interrupt();
    // Rows changed since the connection opened, by statements of its own and those they ran
    // (triggers, the shadow tables of a virtual table).
    std::int64_t totalChanges() const;
    bool isInTransaction() const;

    // Runs `work` in a transaction: committed when it returns, rolled back when it throws, and the
    // error passes on unchanged. A failed commit rolls back and throws. Callbacks registered
    // with afterCommit() run once after the commit, in registration order, and never after a
    // rollback.
    template <typename Work>
    auto inTransaction(TransactionKind kind, Work&& work) -> std::remove_cvref_t<std::invoke_result_t<Work&, Connection&>>
    {
        using Result = std::remove_cvref_t<std::invoke_result_t<Work&, Connection&>>;
        beginTransaction(kind);
        if constexpr (std::is_void_v<Result>) {
            try {
                work(*this);
            } catch (...) {
                rollbackTransaction();
                throw;
            }
            commitTransaction();
        } else {
            Result result = [&]() -> Result {
                try {
                    return work(*this);
                } catch (...) {
                    rollbackTransaction();
                    throw;
                }
            }();
            commitTransaction();
            return result;
        }
    }

    // Registers a callback to run after the current transaction commits. Only inside
    // inTransaction(); throws std::logic_error elsewhere. A callback that throws does not stop
    // the others; the transaction stays committed and the first such error is thrown afterwards.
    void afterCommit(std::function<void()> callback);

    // The cost of the last write transaction this connection committed; callbacks registered with
    // afterCommit() read that of their own transaction.
    const CommitCost& lastCommitCost() const { return lastCommitCost_; }

    void addFunction(const DatabaseFunction& function);

    // Copies the whole database into `destination` with SQLite's online backup, in one step. Run
    // inside a read transaction, the copy is that transaction's snapshot; the destination must
    // not be in a transaction.
    void backup(Connection& destination);

    // Frees the pages of the page cache that no statement of the connection holds, and returns the
    // bytes the cache held less. A later read takes them from the file, or the system's cache of
    // it, again; nothing the connection reads or writes changes.
    std::int64_t releaseCachedPages();
    // With a memory map of the file (PRAGMA mmap_size), unmaps it: every page read through the map
    // counts as resident memory of the process until then, up to the whole mapped size after a
    // backup. The next read maps the file again, with none of its pages resident; the system
    // keeps them in its file cache, so reading them again needs no disk. Outside transactions only.
    void releaseMappedPages();
    // Sets how much of the file the connection may map (PRAGMA mmap_size) and returns the limit it
    // had. 0 unmaps the file at once and reads every page through the page cache from then on.
    // Outside transactions only.
    std::int64_t replaceMemoryMapLimit(std::int64_t limit);

    // Checkpoints the write-ahead log of the main database; throws DatabaseError with SQLITE_BUSY
    // when the checkpoint could not complete (a reader still uses the log).
    CheckpointProgress checkpoint(CheckpointMode mode);

    // Calls `hook` after each commit of this connection, with the number of pages the
    // write-ahead log now holds. Installing a hook turns SQLite's automatic checkpoints off on
    // this connection: the hook decides when the log is checkpointed. A hook that throws ends
    // the process.
    using LogHook = std::function<void(Connection&, int logPages)>;
    void setLogHook(LogHook hook);

private:
    struct Closer {
        void operator()(sqlite3* handle) const noexcept;
    };

    Connection(sqlite3* handle, std::filesystem::path path);

    // The pages spilled by this connection's page cache so far.
    std::int64_t spilledPageCount() const;

    // SQLite's write-ahead-log callback, forwarding to logHook_.
    static int callLogHook(void* connection, sqlite3* handle, const char* database, int logPages) noexcept;

    void beginTransaction(TransactionKind kind);
    void commitTransaction();
    void rollbackTransaction() noexcept;
    void runCommitCallbacks();

    // Declared first so that it closes after the cached statements are finalized.
    std::unique_ptr<sqlite3, Closer> handle_;
    std::filesystem::path path_;
    StatementCache statements_;
    bool transactionOpen_ = false;
    int lockTimeoutMilliseconds_ = 0;
    std::vector<std::function<void()>> commitCallbacks_;
    LogHook logHook_;
    // Measured around each write transaction's commit.
    std::int64_t spilledAtBegin_ = 0;
    std::chrono::steady_clock::duration logHookTime_{};
    CommitCost lastCommitCost_;
};

} // namespace tavlo
