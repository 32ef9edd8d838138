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

struct RecoveryFinisher {
    void operator()(sqlite3_recover* recovery) const noexcept { sqlite3_recover_finish(recovery); }
};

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

// The recovery puts a sound header in place of a damaged one as it reads, all but the two bytes
// that say whether the file has a write-ahead log; when those are garbage too, SQLite refuses the
// file. A copy of the file (and of its log) gets them set from whether a log is there.
fs::path copyWithJournalModeMended(const fs::path& damaged, const fs::path& destination)
{
    const fs::path copy = fs::path(destination).concat(".source");
    fs::copy_file(damaged, copy, fs::copy_options::overwrite_existing);
    const fs::path log = fs::path(damaged).concat("-wal");
    std::error_code error;
    const bool hasLog = fs::exists(log, error);
    if (hasLog)
        fs::copy_file(log, fs::path(copy).concat("-wal"), fs::copy_options::overwrite_existing);
    std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
    const char mode = hasLog ? 2 : 1;
    const char versions[2] = {mode, mode};
    file.seekp(18);
    file.write(versions, 2);
    if (!file.good())
        throw DatabaseError(SQLITE_CANTOPEN, "The copy of '" + damaged.string() + "' to salvage from could not be written");
    return copy;
}

void removeWithCompanions(const fs::path& file)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(fs::path(file).concat(suffix), ignored);
}

} // namespace

void recoverInto(const fs::path& damaged, const fs::path& destination)
{
    try {
        recover(damaged, destination);
        return;
    } catch (const DatabaseError& error) {
        if (error.primaryCode() != SQLITE_NOTADB)
            throw;
    }
    removeWithCompanions(destination);
    const fs::path copy = copyWithJournalModeMended(damaged, destination);
    try {
        recover(copy, destination);
    } catch (...) {
        removeWithCompanions(copy);
        throw;
    }
    removeWithCompanions(copy);
}

} // namespace tavlo::DatabaseSalvage
