// Driving sqlite3_recover over a connection of its own to the damaged file.
#include "Platform/Database/DatabaseSalvage.h"

#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"

#include <sqlite3.h>
#include <sqlite3recover.h>

#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace tavlo::DatabaseSalvage {

namespace {

namespace fs = std::filesystem;

// The write-ahead log's own header; a log no longer than that holds no page.
constexpr std::uintmax_t logHeaderBytes = 32;

struct RecoveryFinisher {
    void operator()(sqlite3_recover* recovery) const noexcept { sqlite3_recover_finish(recovery); }
};

fs::path logOf(const fs::path& database)
{
    return fs::path(database).concat("-wal");
}

bool logHoldsPages(const fs::path& database)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(logOf(database), error);
    return !error && size > logHeaderBytes;
}

void removeWithCompanions(const fs::path& file)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(fs::path(file).concat(suffix), ignored);
}

void recover(const fs::path& damaged, const fs::path& destination)
{
    // Read-only: the damaged file and its log are left exactly as they were.
    const std::unique_ptr<Connection> source = Connection::open(damaged, ConnectionOptions{.readOnly = true, .readsSchema = false});
    const std::string target = destination.string();
    std::unique_ptr<sqlite3_recover, RecoveryFinisher> recovery(sqlite3_recover_init(source->handle(), "main", target.c_str()));
    if (!recovery)
        throw DatabaseError(SQLITE_NOMEM, "The recovery of '" + damaged.string() + "' could not start");
    const std::string lostTable(lostAndFound);
    int keepRowIDs = 1;
    sqlite3_recover_config(recovery.get(), SQLITE_RECOVER_LOST_AND_FOUND, const_cast<char*>(lostTable.c_str()));
    sqlite3_recover_config(recovery.get(), SQLITE_RECOVER_ROWIDS, &keepRowIDs);
    sqlite3_recover_run(recovery.get());
    if (const int code = sqlite3_recover_errcode(recovery.get()); code != SQLITE_OK)
        throw DatabaseError(code, "The recovery of '" + damaged.string() + "' failed: " + sqlite3_recover_errmsg(recovery.get()));
}

// A copy of the damaged file and of its log, the damaged ones left as they were. The recovery
// puts a sound header in place of a damaged one as it reads, all but the two bytes that say
// whether the file has a write-ahead log; when those are garbage too, SQLite refuses the file.
// The copy gets them set from whether a log is there.
void copyWithJournalModeMended(const fs::path& damaged, const fs::path& copy)
{
    fs::copy_file(damaged, copy, fs::copy_options::overwrite_existing);
    const bool hasLog = fs::exists(logOf(damaged));
    if (hasLog)
        fs::copy_file(logOf(damaged), logOf(copy), fs::copy_options::overwrite_existing);
    std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
    const char mode = hasLog ? 2 : 1;
    const char versions[2] = {mode, mode};
    file.seekp(18);
    file.write(versions, 2);
    if (!file.good())
        throw DatabaseError(SQLITE_CANTOPEN, "The copy of '" + damaged.string() + "' to salvage from could not be written");
}

// Writes the pages of the copy's log into it. A checkpoint copies pages as they are and reads no
// schema, so damaged trees do not stop it; it needs the log opened, which the first read does
// (of a header field: a statement on a table would read the schema). Closing the only
// connection then removes the log.
void foldLog(const fs::path& copy)
{
    try {
        const std::unique_ptr<Connection> connection =
            Connection::open(copy, ConnectionOptions{.readOnly = false, .foreignKeysEnabled = false, .readsSchema = false});
        connection->execute("PRAGMA user_version");
        connection->checkpoint(CheckpointMode::truncate);
    } catch (const DatabaseError& error) {
        // The first page is the file's own and its header is damaged: the copy keeps its log.
        if (error.primaryCode() != SQLITE_NOTADB)
            throw;
    }
}

} // namespace

fs::path withLogFolded(const fs::path& damaged, const fs::path& copy)
{
    if (!logHoldsPages(damaged))
        return damaged;
    try {
        copyWithJournalModeMended(damaged, copy);
        foldLog(copy);
    } catch (...) {
        removeWithCompanions(copy);
        throw;
    }
    return copy;
}

void recoverInto(const fs::path& damaged, const fs::path& destination)
{
    // The recovery mends a damaged header only as it reads the first page from the file itself.
    // Read from the log, that page reaches SQLite unmended: the recovery's first look at the
    // schema then follows it into the damaged schema pages and refuses the whole file. With the
    // log folded in, every page is read from the file.
    const fs::path copy = fs::path(destination).concat(".source");
    try {
        const fs::path source = withLogFolded(damaged, copy);
        try {
            recover(source, destination);
        } catch (const DatabaseError& error) {
            if (error.primaryCode() != SQLITE_NOTADB || source == copy)
                throw;
            removeWithCompanions(destination);
            copyWithJournalModeMended(damaged, copy);
            recover(copy, destination);
        }
    } catch (...) {
        removeWithCompanions(copy);
        throw;
    }
    removeWithCompanions(copy);
}

} // namespace tavlo::DatabaseSalvage
