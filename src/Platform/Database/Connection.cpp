/*
 * Wraps one SQLite handle and turns its C result codes into DatabaseError exceptions. SQL takes
 * two paths: prepare() compiles a single statement or takes it from the statement cache, while
 * executeBatch() compiles and runs a script piece by piece, bypassing the cache. The transaction
 * methods are driven by inTransaction() in the order begin, work, then commit or rollback, and
 * share transactionOpen_, the callback list and the cost counters. SQLite calls back into this
 * code in the middle of a statement, for SQL functions and for the log hook, so those callbacks
 * must let no exception out.
 */
#include "Platform/Database/Connection.h"

#include "Platform/Database/DatabaseError.h"
#include "Platform/Files/DurableFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <exception>
#include <new>
#include <stdexcept>
#include <utility>

namespace tavlo {
namespace {

// Statements a connection keeps compiled; the library runs fewer distinct statements than this
// on its hot paths, and statements built from variable-length lists come and go.
constexpr std::size_t statementCacheCapacity = 128;

void setResult(sqlite3_context* context, const DatabaseValue& value)
{
    // SQLITE_TRANSIENT makes SQLite copy text and blob bytes before the call returns. That is
    // required because callFunction() passes a temporary value that is gone once its statement
    // ends.
    switch (typeOf(value)) {
    case DatabaseValueType::null:
        return sqlite3_result_null(context);
    case DatabaseValueType::integer:
        return sqlite3_result_int64(context, std::get<std::int64_t>(value));
    case DatabaseValueType::real:
        return sqlite3_result_double(context, std::get<double>(value));
    case DatabaseValueType::text: {
        const std::string& text = std::get<std::string>(value);
        return sqlite3_result_text64(context, text.c_str(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case DatabaseValueType::blob: {
        const auto& bytes = std::get<std::vector<std::uint8_t>>(value);
        // An empty vector may have a null data pointer, which SQLite would turn into NULL; a
        // zero-length zeroblob keeps the result an empty blob.
        if (bytes.empty())
            return sqlite3_result_zeroblob(context, 0);
        return sqlite3_result_blob64(context, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
    }
}

// The one entry point SQLite calls for the functions addFunction() registers; the user data tells
// which implementation to run. Exceptions become SQL errors here because they must not unwind
// through SQLite's C frames.
void callFunction(sqlite3_context* context, int count, sqlite3_value** values)
{
    const auto* implementation = static_cast<const DatabaseFunction::Implementation*>(sqlite3_user_data(context));
    try {
        setResult(context, (*implementation)(FunctionArguments(values, count)));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "The SQL function failed", -1);
    }
}

// SQLite calls this when the function is replaced, the connection closes or the registration
// fails, so nothing else may delete the implementation.
void destroyFunction(void* implementation)
{
    delete static_cast<DatabaseFunction::Implementation*>(implementation);
}

int checkpointModeCode(CheckpointMode mode)
{
    switch (mode) {
    case CheckpointMode::passive:
        return SQLITE_CHECKPOINT_PASSIVE;
    case CheckpointMode::full:
        return SQLITE_CHECKPOINT_FULL;
    case CheckpointMode::restart:
        return SQLITE_CHECKPOINT_RESTART;
    case CheckpointMode::truncate:
        return SQLITE_CHECKPOINT_TRUNCATE;
    }
    // Reached only by a value outside the enumeration; passive is the mode that waits for nobody.
    return SQLITE_CHECKPOINT_PASSIVE;
}

// Ends a backup whose scope is left early; backup() releases the pointer before finishing it by
// hand, so it is not finished twice.
struct BackupFinisher {
    void operator()(sqlite3_backup* backup) const noexcept { sqlite3_backup_finish(backup); }
};

// SQLite would create a missing file readable by everyone (its companion log and index files
// copy the file's permissions); the library holds a user's clipboard history, so it is created
// for its owner alone. An existing file keeps its permissions.
void createOwnerOnlyFileIfMissing(const std::filesystem::path& path)
{
    if (path.empty() || path == ":memory:")
        return; // SQLite's private temporary and in-memory databases have no file to create
    createExclusiveFile(path);
}

bool isBlank(std::string_view text)
{
    // Semicolons count as blank, so the rest of "SELECT 1; ;" needs no second compilation in
    // prepare(). Empty text is blank too.
    return text.find_first_not_of(" \t\r\n\f\v;") == std::string_view::npos;
}

} // namespace

void Connection::Closer::operator()(sqlite3* handle) const noexcept
{
    // With statements still unfinalized, sqlite3_close_v2 postpones the real close until the last
    // one is gone, where sqlite3_close would refuse and leave the handle open.
    sqlite3_close_v2(handle);
}

Connection::Connection(sqlite3* handle, std::filesystem::path path)
    : handle_(handle), path_(std::move(path)), statements_(statementCacheCapacity)
{
}

Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::open(const std::filesystem::path& path, const ConnectionOptions& options)
{
    const int flags = (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX
        | SQLITE_OPEN_EXRESCODE;
    // This must come before sqlite3_open_v2, which would otherwise create the file with its own
    // permissions. A read-only opening creates nothing, so a missing file fails there.
    if (!options.readOnly)
        createOwnerOnlyFileIfMissing(path);
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // SQLite leaves the handle null only when it cannot allocate one. Other failures still hand
    // back a handle that has to be closed, which is why the connection takes ownership before the
    // code is checked.
    if (raw == nullptr)
        throw DatabaseError(SQLITE_NOMEM, "Not enough memory to open the database file '" + path.string() + "'");
    std::unique_ptr<Connection> connection(new Connection(raw, path));
    if (code != SQLITE_OK)
        throw DatabaseError(sqlite3_extended_errcode(raw),
                            "Could not open the database file '" + path.string() + "': " + sqlite3_errmsg(raw));
    sqlite3_extended_result_codes(raw, 1);
    connection->lockTimeoutMilliseconds_ = std::max(0, options.lockTimeoutMilliseconds);
    // With a lock timeout of 0, these statements still wait up to 10,000 ms for a lock, and later
    // ones fail at once again.
    connection->waitingForLocks(openingLockWait, [&] {
        connection->execute(options.foreignKeysEnabled ? "PRAGMA foreign_keys = ON" : "PRAGMA foreign_keys = OFF");
        // Reading the schema makes a file that is not a database fail here rather than at first use.
        if (options.readsSchema)
            connection->execute("SELECT count(*) FROM sqlite_schema");
    });
    return connection;
}

void Connection::waitingForLocks(std::chrono::milliseconds wait, const std::function<void()>& work)
{
    // The longer of the two waits wins: a wait of 10,000 ms over a timeout of 0 gives 10,000, over
    // a timeout of 15,000 it gives 15,000. Both exits below restore the connection's own value.
    sqlite3_busy_timeout(handle(), static_cast<int>(std::max<std::int64_t>(wait.count(), lockTimeoutMilliseconds_)));
    try {
        work();
    } catch (...) {
        sqlite3_busy_timeout(handle(), lockTimeoutMilliseconds_);
        throw;
    }
    sqlite3_busy_timeout(handle(), lockTimeoutMilliseconds_);
}

void Connection::leaveLogOnClose()
{
    sqlite3_db_config(handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

bool Connection::isReadOnly() const
{
    // Asks about the database as it was really opened: SQLite falls back to read-only for a
    // write-protected file even when read-write was requested.
    return sqlite3_db_readonly(handle_.get(), "main") == 1;
}

Statement Connection::prepare(std::string_view sql)
{
    if (sqlite3_stmt* cached = statements_.take(sql))
        return Statement(cached, &statements_);

    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int code = sqlite3_prepare_v3(handle_.get(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, &tail);
    if (code != SQLITE_OK)
        throw DatabaseError::fromConnection(handle_.get(), code, sql);
    // Empty text or text of comments alone compiles successfully but yields no statement.
    if (raw == nullptr)
        throw DatabaseError(SQLITE_MISUSE, "The SQL text holds no statement", std::string(sql));
    // Owning the statement before the tail is examined keeps it from leaking when the check below
    // throws.
    Statement statement(raw, &statements_);

    // The tail starts right after the first statement: for "SELECT 1; SELECT 2" the rest is the
    // last 9 of 18 characters, " SELECT 2".
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (!isBlank(rest)) {
        // Only comments may follow; anything else would be silently ignored by SQLite.
        sqlite3_stmt* second = nullptr;
        // The rest is compiled only to classify it and is never run. A rest of " -- done" gives
        // success and a null statement, so it is accepted; a real statement or a syntax error is
        // rejected.
        const int secondCode = sqlite3_prepare_v2(handle_.get(), rest.data(), static_cast<int>(rest.size()), &second, nullptr);
        sqlite3_finalize(second);
        if (secondCode != SQLITE_OK || second != nullptr)
            throw DatabaseError(SQLITE_MISUSE, "The SQL text holds more than one statement; run it with executeBatch()", std::string(sql));
    }
    return statement;
}

void Connection::executeBatch(std::string_view sql)
{
    const char* cursor = sql.data();
    const char* const end = sql.data() + sql.size();
    while (cursor < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        // Compilation waits until the statement before has run, so an INSERT can name a table
        // created earlier in the same text. No transaction is opened here: when a later statement
        // fails, the earlier ones keep their effect unless the caller has one open.
        const int code = sqlite3_prepare_v2(handle_.get(), cursor, static_cast<int>(end - cursor), &raw, &tail);
        if (code != SQLITE_OK)
            throw DatabaseError::fromConnection(handle_.get(), code, std::string_view(cursor, end - cursor));
        if (raw == nullptr)
            break; // only white space or comments remain
        Statement(raw, nullptr).run();
        cursor = tail;
    }
}

std::int64_t Connection::lastInsertRowID() const
{
    return sqlite3_last_insert_rowid(handle_.get());
}

std::int64_t Connection::changes() const
{
    return sqlite3_changes64(handle_.get());
}

void Connection::interrupt()
{
    // May be called while another thread runs a statement, but the connection must stay open until
    // the call returns.
    sqlite3_interrupt(handle_.get());
}

std::int64_t Connection::totalChanges() const
{
    return sqlite3_total_changes64(handle_.get());
}

bool Connection::isInTransaction() const
{
    return sqlite3_get_autocommit(handle_.get()) == 0;
}

void Connection::beginTransaction(TransactionKind kind)
{
    // Both tests are needed. The flag stays set when SQLite has rolled back by itself while the
    // work still runs, and isInTransaction() notices a BEGIN executed as plain SQL.
    if (transactionOpen_ || isInTransaction())
        throw std::logic_error("A transaction is already open on this connection; transactions do not nest");
    execute(kind == TransactionKind::write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
    // Set only after BEGIN succeeded, so a BEGIN refused by a lock leaves the connection ready for
    // another try.
    transactionOpen_ = true;
    if (kind != TransactionKind::read) {
        spilledAtBegin_ = spilledPageCount();
        return;
    }
    // A deferred transaction takes its snapshot at its first read; reading now makes the
    // snapshot that of the transaction's start.
    try {
        execute("SELECT 1 FROM sqlite_schema LIMIT 1");
    } catch (...) {
        // inTransaction() calls this method outside its try block, so a failed first read has to
        // be rolled back here.
        rollbackTransaction();
        throw;
    }
}

void Connection::commitTransaction()
{
    assert(transactionOpen_);
    // The hook runs inside COMMIT and adds its time to this field, so it starts from zero. If
    // COMMIT takes 12 ms and the hook 5 of them, the cost records 7 for the commit and 5 for the
    // hook.
    logHookTime_ = {};
    const auto begin = std::chrono::steady_clock::now();
    try {
        execute("COMMIT");
    } catch (...) {
        // A commit refused (a deferred constraint, a lock) leaves the transaction open.
        rollbackTransaction();
        throw;
    }
    lastCommitCost_ =
        CommitCost{std::chrono::steady_clock::now() - begin - logHookTime_, logHookTime_, spilledPageCount() - spilledAtBegin_};
    // Cleared before the callbacks run, so that a callback may open a transaction of its own on
    // this connection.
    transactionOpen_ = false;
    runCommitCallbacks();
}

void Connection::rollbackTransaction() noexcept
{
    // Dropping the callbacks keeps them from running after a later transaction's commit. The
    // ROLLBACK goes through sqlite3_exec, which reports failure by a code instead of an exception,
    // as this method must not throw.
    transactionOpen_ = false;
    commitCallbacks_.clear();
    // SQLite rolls back by itself after some errors (a full disk, an interrupted statement).
    if (isInTransaction())
        sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// The list is emptied before the first call, so callbacks registered by a transaction that a
// callback opens belong to that transaction alone.
void Connection::runCommitCallbacks()
{
    // Every callback runs even when one fails; the data is committed either way, and the first
    // failure is reported to the caller of the transaction.
    std::vector<std::function<void()>> callbacks = std::exchange(commitCallbacks_, {});
    std::exception_ptr firstFailure;
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

void Connection::afterCommit(std::function<void()> callback)
{
    // Tests the flag rather than isInTransaction(), because a transaction begun by plain SQL has
    // no commitTransaction() to run the callback.
    if (!transactionOpen_)
        throw std::logic_error("afterCommit() needs a transaction opened by inTransaction()");
    commitCallbacks_.push_back(std::move(callback));
}

void Connection::addFunction(const DatabaseFunction& function)
{
    assert(function.implementation);
    // A copy on the heap, since SQLite keeps the pointer long after the caller's DatabaseFunction
    // may be gone.
    auto* implementation = new DatabaseFunction::Implementation(function.implementation);
    const int flags = SQLITE_UTF8 | (function.isDeterministic ? SQLITE_DETERMINISTIC : 0);
    // SQLite owns the copy from here on and destroys it, also when the registration fails.
    const int code = sqlite3_create_function_v2(handle_.get(), function.name.c_str(), function.argumentCount, flags, implementation,
                                                callFunction, nullptr, nullptr, destroyFunction);
    if (code != SQLITE_OK)
        throw DatabaseError::fromConnection(handle_.get(), code);
}

void Connection::backup(Connection& destination)
{
    sqlite3* target = destination.handle_.get();
    std::unique_ptr<sqlite3_backup, BackupFinisher> backup(sqlite3_backup_init(target, "main", handle_.get(), "main"));
    // SQLite records a failed start on the destination's handle, so the code and message are read
    // from there.
    if (!backup) {
        throw DatabaseError(sqlite3_extended_errcode(target),
                            "Could not start the backup into '" + destination.path().string() + "': " + sqlite3_errmsg(target));
    }
    // A count of -1 copies all remaining pages in one call, so success is SQLITE_DONE, not
    // SQLITE_OK.
    const int stepCode = sqlite3_backup_step(backup.get(), -1);
    const int finishCode = sqlite3_backup_finish(backup.release());
    if (stepCode == SQLITE_DONE && finishCode == SQLITE_OK)
        return;
    // The step's code goes first because finishing does not repeat a busy or locked step:
    // SQLITE_BUSY followed by SQLITE_OK must still be reported as SQLITE_BUSY.
    const int code = stepCode != SQLITE_DONE ? stepCode : finishCode;
    throw DatabaseError(code, "The backup into '" + destination.path().string() + "' failed: " + sqlite3_errstr(code));
}

std::int64_t Connection::releaseCachedPages()
{
    const auto cacheBytes = [this] {
        int current = 0;
        int highest = 0;
        sqlite3_db_status(handle_.get(), SQLITE_DBSTATUS_CACHE_USED, &current, &highest, 0);
        return static_cast<std::int64_t>(current);
    };
    const std::int64_t before = cacheBytes();
    sqlite3_db_release_memory(handle_.get());
    return before - cacheBytes();
}

void Connection::releaseMappedPages()
{
    // A limit of 0 drops the map. If it was 0 already there is nothing to restore.
    const std::int64_t limit = replaceMemoryMapLimit(0);
    // The old limit is back before the next read maps the file again.
    if (limit > 0)
        replaceMemoryMapLimit(limit);
}

std::int64_t Connection::replaceMemoryMapLimit(std::int64_t limit)
{
    assert(!isInTransaction());
    assert(limit >= 0);
    // The lambda ends the reading statement before the limit is changed. No row counts as a limit
    // of 0.
    const std::int64_t previous = [this] {
        Statement current = query("PRAGMA mmap_size");
        return current.step() ? current.int64(0) : 0;
    }();
    if (limit != previous)
        execute("PRAGMA mmap_size = " + std::to_string(limit));
    return previous;
}

CheckpointProgress Connection::checkpoint(CheckpointMode mode)
{
    CheckpointProgress progress;
    // On a database that is not in write-ahead-log mode SQLite reports success and sets both
    // counts to -1.
    const int code =
        sqlite3_wal_checkpoint_v2(handle_.get(), "main", checkpointModeCode(mode), &progress.logFrames, &progress.copiedFrames);
    if (code == SQLITE_OK)
        return progress;
    const DatabaseError cause = DatabaseError::fromConnection(handle_.get(), code);
    throw DatabaseError(cause.extendedCode(), "The checkpoint of the write-ahead log did not complete: " + cause.message());
}

std::int64_t Connection::spilledPageCount() const
{
    int current = 0;
    int highest = 0;
    // The final 0 leaves the counter running, so callers compare two readings: 40 at the start and
    // 43 after the commit mean 3 spilled pages. A failed status call reads as 0.
    if (sqlite3_db_status(handle_.get(), SQLITE_DBSTATUS_CACHE_SPILL, &current, &highest, 0) != SQLITE_OK)
        return 0;
    return current;
}

void Connection::setLogHook(LogHook hook)
{
    assert(hook);
    logHook_ = std::move(hook);
    // SQLite keeps one such hook per connection, so setting wal_autocheckpoint later would replace
    // this one. It holds a plain pointer to this object, which cannot be copied or moved.
    sqlite3_wal_hook(handle_.get(), callLogHook, this);
}

int Connection::callLogHook(void* connection, sqlite3*, const char*, int logPages) noexcept
{
    auto* self = static_cast<Connection*>(connection);
    assert(self->logHook_);
    const auto begin = std::chrono::steady_clock::now();
    self->logHook_(*self, logPages);
    self->logHookTime_ += std::chrono::steady_clock::now() - begin;
    // Any other code would come back as the result of the COMMIT, although the data is already
    // committed.
    return SQLITE_OK;
}

} // namespace tavlo
