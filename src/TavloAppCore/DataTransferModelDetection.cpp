// Finding and counting the store of another clipboard manager (Maccy).
//
// On the other platform that application keeps its store in the user's home folder; here a store
// exists only where a user copied one, at the same places under $HOME. The file is outside input:
// it is opened read-only, its schema is not trusted (no functions or virtual tables of its own
// choosing run), only a real table named ZHISTORYITEM is counted (a view over an endless
// recursive query would never answer), and any statement running past the time limit is cut off:
// the archive's guarded reader of foreign stores does all of it.
#include "TavloAppCore/DataTransferModel.h"

#include "TavloArchive/MaccyImporter.h"
#include "TavloArchive/SQLiteReader.h"

#include <chrono>

namespace tavlo {

std::optional<std::filesystem::path> DataTransferModel::locateMaccyStore()
{
    return MaccyImporter().locateStore();
}

std::optional<std::int64_t> DataTransferModel::historyItemCount(const std::filesystem::path& store, Duration limit)
{
    try {
        const auto statementTime = std::chrono::duration_cast<std::chrono::milliseconds>(limit.chrono());
        const SQLiteReader reader(store, SQLiteReader::Bounds{.statementTime = statementTime});
        const std::vector<SQLiteReader::Row> tables =
            reader.rows("SELECT count(*) AS n FROM sqlite_schema WHERE type = 'table' AND name = 'ZHISTORYITEM' COLLATE NOCASE", {});
        if (tables.empty() || tables.front().at("n").int64Value() != 1)
            return std::nullopt;
        const std::vector<SQLiteReader::Row> count = reader.rows("SELECT count(*) AS n FROM ZHISTORYITEM", {});
        if (count.empty())
            return std::nullopt;
        return count.front().at("n").int64Value();
    } catch (const SQLiteReader::Failure&) {
        return std::nullopt;
    }
}

Task<std::vector<DataTransferModel::DetectedSource>> DataTransferModel::detectSources()
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    std::vector<DetectedSource> found = co_await detectOn(&utility_, detectMaccy);
    co_return found;
}

Task<std::vector<DataTransferModel::DetectedSource>>
DataTransferModel::detectOn(Executor* utility, std::function<std::optional<std::filesystem::path>()> detect)
{
    co_await utility->schedule();
    const std::optional<std::filesystem::path> store = detect ? detect() : std::nullopt;
    if (!store)
        co_return std::vector<DetectedSource>{};
    co_return std::vector<DetectedSource>{DetectedSource{std::string(maccyName), *store, historyItemCount(*store)}};
}

} // namespace tavlo
