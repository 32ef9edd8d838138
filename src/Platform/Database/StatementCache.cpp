// Finding, keeping and evicting the compiled statements of one connection.
#include "Platform/Database/StatementCache.h"

#include <sqlite3.h>

#include <iterator>

namespace tavlo {
namespace {

std::string_view sqlOf(sqlite3_stmt* statement)
{
    const char* text = sqlite3_sql(statement);
    return text != nullptr ? std::string_view(text) : std::string_view();
}

} // namespace

StatementCache::StatementCache(std::size_t capacity) : capacity_(capacity)
{
}

StatementCache::~StatementCache()
{
    for (const Entry& entry : statements_)
        sqlite3_finalize(entry.statement);
}

sqlite3_stmt* StatementCache::take(std::string_view sql)
{
    const auto found = bySQL_.find(sql);
    if (found == bySQL_.end())
        return nullptr;
    sqlite3_stmt* statement = found->second->statement;
    statements_.erase(found->second);
    bySQL_.erase(found);
    return statement;
}

void StatementCache::giveBack(sqlite3_stmt* statement) noexcept
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const std::string_view sql = sqlOf(statement);
    if (capacity_ == 0 || bySQL_.contains(sql)) {
        sqlite3_finalize(statement);
        return;
    }
    statements_.push_front(Entry{sql, statement});
    bySQL_.emplace(sql, statements_.begin());
    if (statements_.size() > capacity_)
        finalize(std::prev(statements_.end()));
}

void StatementCache::finalize(std::list<Entry>::iterator entry) noexcept
{
    bySQL_.erase(entry->sql);
    sqlite3_finalize(entry->statement);
    statements_.erase(entry);
}

} // namespace tavlo
