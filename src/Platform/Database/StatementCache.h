// The prepared statements a connection keeps for reuse, keyed by their SQL text.
//
// Repositories run the same few hundred statements over and over; compiling each once per
// connection saves most of the cost of a small query. A statement is taken out of the cache while
// it is in use and given back when its Statement goes away, so a statement that is still being
// stepped is never handed out twice (a nested use of the same SQL compiles a second copy). The
// least recently used statements are finalized beyond the capacity.
#pragma once

#include <cstddef>
#include <list>
#include <string_view>
#include <unordered_map>

struct sqlite3_stmt;

namespace tavlo {

class StatementCache {
public:
    explicit StatementCache(std::size_t capacity);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // Removes and returns the cached statement of this SQL text, or null when none is cached.
    sqlite3_stmt* take(std::string_view sql);
    // Resets the statement, clears its arguments and keeps it for the next take() of its SQL.
    void giveBack(sqlite3_stmt* statement) noexcept;

private:
    struct Entry {
        std::string_view sql; // SQLite's own copy of the text, alive as long as the statement
        sqlite3_stmt* statement;
    };

    void finalize(std::list<Entry>::iterator entry) noexcept;

    std::size_t capacity_;
    std::list<Entry> statements_; // most recently given back first
    // Finds a statement by its SQL without comparing against every cached text on each prepare.
    std::unordered_map<std::string_view, std::list<Entry>::iterator> bySQL_;
};

} // namespace tavlo
