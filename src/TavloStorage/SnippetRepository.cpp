// Snippets: the user's order, saving with unique keywords, links, tombstones, uses and moves.
#include "TavloStorage/SnippetRepository.h"

#include "Platform/Database/DatabaseError.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/FirstRow.h"
#include "TavloStorage/StoredUUID.h"
#include "TavloStorage/UserText.h"

#include <algorithm>
#include <unordered_map>

#include <sqlite3.h>

namespace tavlo {

namespace {

// Keeps snippets in SQLite together with their links to pinboards and tags. Reads decode the
// snippet rows first and then attach the links, which are loaded separately and matched by row id.
// The user's order is worked out in memory, because folders and titles are compared by UserText
// and not by SQL. Saving checks the keyword, upserts the row and replaces the links within one
// write. Deleting empties the row but keeps it with its identifier, so queries for live snippets
// must test deleted_at, and a later save of the same identifier revives it.
constexpr std::string_view snippetColumns =
    "s.uuid, s.title, s.body, s.abbreviation, s.folder, s.use_count, s.modified_at, s.rich_text, s.sort_order, s.id";

// The trimmed text; none when nothing is left.
std::optional<std::string> trimmedOrNone(const std::optional<std::string>& text)
{
    // A text of blanks alone becomes none, so a keyword typed as two spaces is stored as NULL and
    // takes no part in the uniqueness check.
    if (!text)
        return std::nullopt;
    std::string_view trimmed = UserText::trimmed(*text);
    if (trimmed.empty())
        return std::nullopt;
    return std::string(trimmed);
}

// The identifiers of each snippet's links, by snippet row id, in the statement's order.
template <typename Identifier>
std::unordered_map<std::int64_t, std::vector<Identifier>> linksBySnippet(Connection& connection, std::string_view sql)
{
    std::unordered_map<std::int64_t, std::vector<Identifier>> links;
    // The statement must give the snippet's row id in column 0 and the linked item's UUID in
    // column 1. Its ORDER BY decides the order inside each vector, since rows are appended as they
    // come.
    Statement rows = connection.query(sql);
    while (rows.step())
        links[rows.int64(0)].push_back(Identifier(StoredUUID::read(rows, 1)));
    return links;
}

template <typename Identifier>
std::vector<Identifier> linksOf(std::unordered_map<std::int64_t, std::vector<Identifier>>& links, std::int64_t snippetRowID)
{
    // A snippet without links has no entry in the map, which means an empty list and not an error.
    auto found = links.find(snippetRowID);
    return found == links.end() ? std::vector<Identifier>() : found->second;
}

SnippetRepository::OrderKey orderKey(const Snippet& snippet)
{
    return SnippetRepository::OrderKey{.id = snippet.id, .sortOrder = snippet.sortOrder, .folder = snippet.folder, .title = snippet.title};
}

// Stable, so that snippets equal in every key keep the order their query gave.
template <typename Element, typename KeyOf> void sortInUserOrder(std::vector<Element>& elements, KeyOf keyOf)
{
    // keyOf runs for both sides of each comparison, so a key function that returns a reference
    // spares copying the folder and title strings.
    std::stable_sort(elements.begin(), elements.end(),
                     [&](const Element& left, const Element& right) { return keyOf(left).precedes(keyOf(right)); });
}

} // namespace

SnippetRepository::SnippetRepository(std::shared_ptr<TavloDatabase> db, const TimeSource& time) : db_(std::move(db)), time_(time)
{
}

// Placed snippets come first by ascending sortOrder, then the unplaced ones; ties go to folder and
// then title. With (2, "B"), (none, "A") and (1, "C") as sortOrder and folder, the result is C, B,
// A. The id takes no part, so two different snippets can be equal here.
bool SnippetRepository::OrderKey::precedes(const OrderKey& other) const
{
    // This has to come first: past it both sides have a sortOrder or neither has, which is what
    // allows the next test to dereference the other's value after checking only its own.
    if (sortOrder.has_value() != other.sortOrder.has_value())
        return sortOrder.has_value();
    if (sortOrder && *sortOrder != *other.sortOrder)
        return *sortOrder < *other.sortOrder;
    // A missing folder compares like an empty name, so snippets without a folder are ordered among
    // themselves by title.
    std::weak_ordering folders = UserText::localizedStandardCompare(folder.value_or(""), other.folder.value_or(""));
    if (folders != 0)
        return folders < 0;
    return UserText::localizedStandardCompare(title, other.title) < 0;
}

// The text passed in has to begin with a space and name the snippet table s, as the column list
// uses that alias.
std::string SnippetRepository::selectSnippets(std::string_view rest)
{
    return "SELECT " + std::string(snippetColumns) + std::string(rest);
}

Snippet SnippetRepository::decodeSnippet(const Statement& row)
{
    // The indexes follow the order of snippetColumns, so a column added or moved there must be
    // changed here and in fetchSnippets, which reads the row id from column 9. The pinboards and
    // tags stay empty until loadMemberships fills them.
    return Snippet{
        .id = SnippetID(StoredUUID::read(row, 0)),
        .title = row.text(1),
        .body = row.text(2),
        .abbreviation = row.optionalText(3),
        .folder = row.optionalText(4),
        .useCount = row.int64(5),
        .modifiedAt = Timestamp(row.int64(6)),
        .richText = row.optionalBlob(7),
        .pinboards = {},
        .tags = {},
        .sortOrder = row.optionalReal(8),
    };
}

SnippetRepository::OrderKey SnippetRepository::decodeOrderKey(const Statement& row)
{
    // Expects uuid, sort_order, folder and title in that order, the short column list
    // setSnippetOrder selects, not snippetColumns.
    return OrderKey{
        .id = SnippetID(StoredUUID::read(row, 0)), .sortOrder = row.optionalReal(1), .folder = row.optionalText(2), .title = row.text(3)};
}

std::vector<Snippet> SnippetRepository::fetchSnippets(Connection& connection, Statement& rows)
{
    // The row id travels beside the snippet because the link tables refer to it, while Snippet
    // itself carries only the UUID.
    std::vector<Row> decoded;
    while (rows.step())
        decoded.emplace_back(rows.int64(9), decodeSnippet(rows));
    return loadMemberships(connection, std::move(decoded));
}

std::vector<Snippet> SnippetRepository::loadMemberships(Connection& connection, std::vector<Row> rows)
{
    if (rows.empty())
        return {};
    // Two queries for any number of snippets: every link of live manual pinboards and live tags.
    auto pinboards =
        linksBySnippet<PinboardID>(connection,
                                   "SELECT sp.snippet_id, p.uuid FROM snippet_pinboard sp JOIN pinboard p ON p.id = sp.pinboard_id "
                                   "WHERE p.deleted_at IS NULL AND p.rule_json IS NULL ORDER BY p.sort_order, p.id");
    auto tags = linksBySnippet<TagID>(connection,
                                      "SELECT st.snippet_id, t.uuid FROM snippet_tag st JOIN tag t ON t.id = st.tag_id "
                                      "WHERE t.deleted_at IS NULL ORDER BY t.name, t.id");
    std::vector<Snippet> snippets;
    snippets.reserve(rows.size());
    // Walking the rows in their incoming order keeps the order of the caller's query.
    for (auto& [rowID, snippet] : rows) {
        snippet.pinboards = linksOf(pinboards, rowID);
        snippet.tags = linksOf(tags, rowID);
        snippets.push_back(std::move(snippet));
    }
    return snippets;
}

void SnippetRepository::saveMemberships(Connection& connection, const Snippet& snippet)
{
    // The row id is looked up after the upsert, which may have inserted a new row or updated an
    // existing one.
    std::optional<std::int64_t> found = firstInt64(connection, "SELECT id FROM snippet WHERE uuid = ?", snippet.id.uuid().bytes());
    if (!found)
        return;
    std::int64_t rowID = *found;
    // Links to smart or deleted pinboards are not the user's to see here, so they stay as they are.
    connection.execute("DELETE FROM snippet_pinboard WHERE snippet_id = ? "
                       "AND pinboard_id IN (SELECT id FROM pinboard WHERE deleted_at IS NULL AND rule_json IS NULL)",
                       rowID);
    // Unlike pinboard links, tag links are all removed, including those to deleted tags; the
    // insert below restores only live tags that the snippet lists.
    connection.execute("DELETE FROM snippet_tag WHERE snippet_id = ?", rowID);
    for (const PinboardID& pinboard : snippet.pinboards) {
        // Selecting from pinboard turns the UUID into a row id and inserts nothing if that
        // pinboard is unknown, deleted or smart, so a stale identifier in the snippet is passed
        // over without an error.
        connection.execute("INSERT OR IGNORE INTO snippet_pinboard (snippet_id, pinboard_id) "
                           "SELECT ?, id FROM pinboard WHERE uuid = ? AND deleted_at IS NULL AND rule_json IS NULL",
                           rowID, pinboard.uuid().bytes());
    }
    for (const TagID& tag : snippet.tags) {
        connection.execute(
            "INSERT OR IGNORE INTO snippet_tag (snippet_id, tag_id) SELECT ?, id FROM tag WHERE uuid = ? AND deleted_at IS NULL", rowID,
            tag.uuid().bytes());
    }
}

Task<std::vector<Snippet>> SnippetRepository::snippets()
{
    std::vector<Snippet> snippets = co_await db_->writer().read([](Connection& connection) {
        Statement rows = connection.query(selectSnippets(" FROM snippet AS s WHERE s.deleted_at IS NULL"));
        return fetchSnippets(connection, rows);
    });
    // The query has no ORDER BY; the user's order is applied here, after the read has finished.
    sortInUserOrder(snippets, orderKey);
    co_return snippets;
}

Task<std::vector<Snippet>> SnippetRepository::searchSnippets(std::string text, std::int64_t limit)
{
    if (limit <= 0)
        co_return std::vector<Snippet>();
    // An owned copy that lives in the coroutine's frame, since the lambda refers to it while the
    // read is awaited.
    std::string trimmed(UserText::trimmed(text));
    co_return co_await db_->writer().read([&](Connection& connection) { return search(connection, trimmed, limit); });
}

Task<void> SnippetRepository::saveSnippet(Snippet snippet)
{
    // Only the title, keyword and folder are trimmed; the body is stored exactly as given, as its
    // blanks are part of the snippet.
    std::string title(UserText::trimmed(snippet.title));
    if (title.empty())
        throw StorageError(StorageError::Case::invalidName);
    std::optional<std::string> abbreviation = trimmedOrNone(snippet.abbreviation);
    std::optional<std::string> folder = trimmedOrNone(snippet.folder);
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        if (abbreviation) {
            // Keywords are compared here because ignoring case follows UserText's rules. The
            // snippet's own row is excluded, otherwise saving it again with an unchanged keyword
            // would fail.
            Statement others =
                connection.query("SELECT abbreviation FROM snippet\nWHERE deleted_at IS NULL AND abbreviation IS NOT NULL AND uuid <> ?",
                                 snippet.id.uuid().bytes());
            while (others.step()) {
                if (UserText::equalIgnoringCase(others.text(0), *abbreviation))
                    throw StorageError(StorageError::Case::abbreviationTaken);
            }
        }
        try {
            // An existing row keeps its use_count and created_at, as the update does not list
            // them. The CASE sees deleted_at as it was before this statement clears it: a live
            // snippet at place 4 saved with sortOrder 1 stays at 4, while a deleted one comes back
            // at 1. Moving a live snippet is left to setSnippetOrder.
            connection.execute("INSERT INTO snippet (uuid, title, body, abbreviation, folder, use_count, created_at, modified_at,\n"
                               "  is_rich, rich_text, sort_order)\n"
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)\n"
                               "ON CONFLICT(uuid) DO UPDATE SET title = excluded.title, body = excluded.body,\n"
                               "  abbreviation = excluded.abbreviation, folder = excluded.folder,\n"
                               "  modified_at = excluded.modified_at, deleted_at = NULL, is_rich = excluded.is_rich,\n"
                               "  rich_text = excluded.rich_text,\n"
                               "  sort_order = CASE WHEN deleted_at IS NULL THEN sort_order ELSE excluded.sort_order END",
                               snippet.id.uuid().bytes(), title, snippet.body, abbreviation, folder,
                               std::max<std::int64_t>(snippet.useCount, 0), now.milliseconds, now.milliseconds, snippet.isRich(),
                               snippet.richText, snippet.sortOrder);
        } catch (const DatabaseError& error) {
            // A clash on uuid is handled by the upsert, so a remaining uniqueness error is
            // reported as a taken keyword; other database errors pass through unchanged.
            if (error.extendedCode() == SQLITE_CONSTRAINT_UNIQUE)
                throw StorageError(StorageError::Case::abbreviationTaken);
            throw;
        }
        saveMemberships(connection, snippet);
    });
}

Task<void> SnippetRepository::deleteSnippet(SnippetID snippet)
{
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        // Clearing the abbreviation frees the keyword for other snippets. The deleted_at test
        // makes a second deletion leave the first one's time in place, and an unknown identifier
        // changes nothing and raises no error.
        connection.execute("UPDATE snippet SET title = '', body = '', abbreviation = NULL, folder = NULL, rich_text = NULL,\n"
                           "  is_rich = 0, sort_order = NULL, modified_at = ?, deleted_at = ?\n"
                           "WHERE uuid = ? AND deleted_at IS NULL",
                           now.milliseconds, now.milliseconds, snippet.uuid().bytes());
        // The row is already marked deleted at this point, so these two statements look it up by
        // UUID alone. All pinboard links go, including the ones saveMemberships leaves untouched.
        connection.execute("DELETE FROM snippet_pinboard WHERE snippet_id IN (SELECT id FROM snippet WHERE uuid = ?)",
                           snippet.uuid().bytes());
        connection.execute("DELETE FROM snippet_tag WHERE snippet_id IN (SELECT id FROM snippet WHERE uuid = ?)", snippet.uuid().bytes());
    });
}

Task<void> SnippetRepository::recordSnippetUse(SnippetID snippet)
{
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        connection.execute("UPDATE snippet SET use_count = use_count + 1, last_used_at = ? WHERE uuid = ? AND deleted_at IS NULL",
                           now.milliseconds, snippet.uuid().bytes());
        // changes() reports on the latest statement, so it must be read before another one runs.
        // Zero means the snippet is unknown or deleted.
        if (connection.changes() == 0)
            throw StorageError(StorageError::Case::notFound);
    });
}

// The position counts from zero in the list without the moved snippet. Moving A to 2 in A, B, C, D
// leaves B, C, D, then gives B, C, A, D with orders 1 to 4. Afterwards every live snippet has a
// place, so one saved later without a sortOrder sorts behind them.
Task<void> SnippetRepository::setSnippetOrder(SnippetID snippet, std::int64_t position)
{
    co_await db_->writer().write([&](Connection& connection) {
        std::vector<OrderKey> keys;
        {
            Statement rows = connection.query("SELECT uuid, sort_order, folder, title FROM snippet WHERE deleted_at IS NULL");
            while (rows.step())
                keys.push_back(decodeOrderKey(rows));
        }
        // The explicit return type makes the lambda hand back a reference; a deduced type would
        // copy the key at every comparison.
        sortInUserOrder(keys, [](const OrderKey& key) -> const OrderKey& { return key; });
        auto moved = std::find_if(keys.begin(), keys.end(), [&](const OrderKey& key) { return key.id == snippet; });
        if (moved == keys.end())
            throw StorageError(StorageError::Case::notFound);
        // The key is taken out before erase, which shifts the later elements and invalidates the
        // iterator.
        OrderKey key = std::move(*moved);
        keys.erase(moved);
        // The size is taken after the removal, so the upper bound means the end of the list: with
        // three others left, 99 becomes 3 and -5 becomes 0.
        auto index = std::clamp<std::int64_t>(position, 0, static_cast<std::int64_t>(keys.size()));
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(index), std::move(key));
        for (std::size_t place = 0; place < keys.size(); ++place) {
            auto order = static_cast<double>(place + 1);
            // IS NOT counts NULL as different, so snippets never placed before get their number,
            // which <> would skip. Rows already holding the right number are not written.
            connection.execute("UPDATE snippet SET sort_order = ? WHERE uuid = ? AND sort_order IS NOT ?", order,
                               keys[place].id.uuid().bytes(), order);
        }
    });
}

} // namespace tavlo
