// Snippets kept in the library database: the storage side of SnippetStore.
//
// Lists come in the user's order; saving keeps keywords (abbreviations) unique among live
// snippets without regard to case; deleting leaves a blanked tombstone that a save under the same
// identifier revives; a snippet's pinboards (manual ones only) and tags travel with it. The full-text
// table over snippets is kept in step by the schema's triggers; search only reads it.
//
// Split by concern: the store in SnippetRepository.cpp, search in SnippetRepositorySearch.cpp.
#pragma once

#include "TavloDomain/SnippetStore.h"
#include "TavloStorage/SnippetTextMatcher.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tavlo {

class Connection;
class Statement;

class SnippetRepository final : public SnippetStore {
public:
    // The sort key of the user's order of snippets.
    struct OrderKey {
        SnippetID id;
        std::optional<double> sortOrder;
        std::optional<std::string> folder;
        std::string title;

        // Snippets with a sort order first, by it; then by folder (none as empty) and title, as a
        // file browser orders names.
        bool precedes(const OrderKey& other) const;
    };

    // `time` must outlive the repository.
    SnippetRepository(std::shared_ptr<TavloDatabase> db, const TimeSource& time);

    Task<std::vector<Snippet>> snippets() override;
    Task<std::vector<Snippet>> searchSnippets(std::string text, std::int64_t limit) override;
    Task<void> saveSnippet(Snippet snippet) override;
    Task<void> deleteSnippet(SnippetID snippet) override;
    Task<void> recordSnippetUse(SnippetID snippet) override;
    Task<void> setSnippetOrder(SnippetID snippet, std::int64_t position) override;

private:
    // A decoded snippet with its row id, to attach its links.
    using Row = std::pair<std::int64_t, Snippet>;

    // Selects snippetColumns; the row id comes last.
    static std::string selectSnippets(std::string_view rest);
    static Snippet decodeSnippet(const Statement& row);
    static OrderKey decodeOrderKey(const Statement& row);
    // Decodes every row of the statement, then loads the links.
    static std::vector<Snippet> fetchSnippets(Connection& connection, Statement& rows);
    static std::vector<Snippet> loadMemberships(Connection& connection, std::vector<Row> rows);
    static void saveMemberships(Connection& connection, const Snippet& snippet);

    // The search's result list: at most `limit` snippets, each once, in the order found.
    struct SearchResults {
        std::int64_t limit;
        std::vector<Row> rows;
        std::unordered_set<SnippetID> seen;

        bool isFull() const { return static_cast<std::int64_t>(rows.size()) >= limit; }
    };
    // Appends the statement's rows that `accept` takes and that are not listed yet, while there
    // is room.
    template <typename Accept> static void appendResults(SearchResults& results, Statement& rows, Accept accept);
    static bool documentMatches(const Statement& row, const SnippetTextMatcher& matcher);
    static std::vector<Snippet> search(Connection& connection, const std::string& text, std::int64_t limit);

    std::shared_ptr<TavloDatabase> db_;
    const TimeSource& time_;
};

} // namespace tavlo
