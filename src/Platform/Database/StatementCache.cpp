#include "Platform/Database/StatementCache.h"

#include <sqlite3.h>

#include <algorithm>

namespace tavlo {
namespace {

std::string_view sqlOf(sqlite3_stmt* statement)
{
    const char* text = sqlite3_sql(statement);
    return text != nullptr ? std::string_view(text) : std::string_view();
}

} // namespace

StatementCache::StatementCache(std::size_t capacity) : capacity_(capacity) {}

StatementCache::~StatementCache()
{
    for (sqlite3_stmt* statement : statements_)
        sqlite3_finalize(statement);
}

sqlite3_stmt* StatementCache::take(std::string_view sql)
{
    const auto found = std::find_if(statements_.begin(), statements_.end(),
                                    [sql](sqlite3_stmt* statement) { return sqlOf(statement) == sql; });
    if (found == statements_.end())
        return nullptr;
    sqlite3_stmt* statement = *found;
    statements_.erase(found);
    return statement;
}

void StatementCache::giveBack(sqlite3_stmt* statement) noexcept
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const std::string_view sql = sqlOf(statement);
    const bool alreadyCached = std::any_of(statements_.begin(), statements_.end(),
                                           [sql](sqlite3_stmt* cached) { return sqlOf(cached) == sql; });
    if (alreadyCached || capacity_ == 0) {
        sqlite3_finalize(statement);
        return;
    }
    statements_.push_front(statement);
    if (statements_.size() > capacity_) {
        sqlite3_finalize(statements_.back());
        statements_.pop_back();
    }
}

} // namespace tavlo
