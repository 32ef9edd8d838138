// Finding and counting the store of another clipboard manager (Maccy).
//
// On the other platform that application keeps its store in the user's home folder; here a store
// exists only where a user copied one, at the same places under $HOME. The file is outside input:
// it is opened read-only, its schema is not trusted (no functions or virtual tables of its own
// choosing run), only a real table named ZHISTORYITEM is counted (a view over an endless
// recursive query would never answer), and a progress handler cuts off any statement that runs
// past the time limit.
#include "TavloAppCore/DataTransferModel.h"

#include "TavloArchive/MaccyImporter.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <system_error>

#include <sqlite3.h>

namespace tavlo {
namespace {

// How many virtual-machine steps pass between two looks at the clock.
constexpr int progressInterval = 1000;

struct DatabaseCloser {
    void operator()(sqlite3* database) const noexcept { sqlite3_close_v2(database); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

int stopAfterDeadline(void* deadline) noexcept
{
    return std::chrono::steady_clock::now() > *static_cast<std::chrono::steady_clock::time_point*>(deadline) ? 1 : 0;
}

Statement prepared(sqlite3* database, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

// The single integer the statement yields; none without a row.
std::optional<std::int64_t> singleInteger(sqlite3_stmt* statement)
{
    if (sqlite3_step(statement) != SQLITE_ROW || sqlite3_column_type(statement, 0) != SQLITE_INTEGER)
        return std::nullopt;
    return sqlite3_column_int64(statement, 0);
}

} // namespace

std::optional<std::filesystem::path> DataTransferModel::locateMaccyStore()
{
    return MaccyImporter().locateStore();
}

std::optional<std::int64_t> DataTransferModel::historyItemCount(const std::filesystem::path& store, Duration limit)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(store.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const Database database(raw);
    if (opened != SQLITE_OK)
        return std::nullopt;
    sqlite3_db_config(database.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(database.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    auto deadline = std::chrono::steady_clock::now() + limit.chrono();
    sqlite3_progress_handler(database.get(), progressInterval, stopAfterDeadline, &deadline);

    const Statement isTable =
        prepared(database.get(), "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'ZHISTORYITEM' COLLATE NOCASE");
    if (!isTable || singleInteger(isTable.get()).value_or(0) != 1)
        return std::nullopt;
    const Statement count = prepared(database.get(), "SELECT count(*) FROM ZHISTORYITEM");
    if (!count)
        return std::nullopt;
    return singleInteger(count.get());
}

Task<std::vector<DataTransferModel::DetectedSource>> DataTransferModel::detectSources()
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    std::vector<DetectedSource> found = co_await detectOn(&utility_, detectMaccy);
    co_return found;
}

Task<std::vector<DataTransferModel::DetectedSource>> DataTransferModel::detectOn(
    Executor* utility, std::function<std::optional<std::filesystem::path>()> detect)
{
    co_await utility->schedule();
    const std::optional<std::filesystem::path> store = detect ? detect() : std::nullopt;
    if (!store)
        co_return std::vector<DetectedSource>{};
    co_return std::vector<DetectedSource>{DetectedSource{std::string(maccyName), *store, historyItemCount(*store)}};
}

} // namespace tavlo
