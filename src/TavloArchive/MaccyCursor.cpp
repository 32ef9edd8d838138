// The cursor's paging: opening and probing the store, loading the keys in import order, and
// reading one batch of items with their content at a time, within its memory bounds.
#include "TavloArchive/MaccyCursor.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Text/TextPieces.h"
#include "TavloArchive/ArchiveError.h"

#include <algorithm>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tavlo {

namespace {

constexpr std::string_view privateTypePrefix = "org.qarbex.Maccy";
// The optional item columns, in the order they are read.
const std::vector<std::string>& optionalItemColumns()
{
    static const std::vector<std::string> columns{"ZAPPLICATION", "ZFIRSTCOPIEDAT", "ZLASTCOPIEDAT", "ZNUMBEROFCOPIES", "ZPIN"};
    return columns;
}

ArchiveError unreadable()
{
    return ArchiveError::unreadableSource(std::string(MaccyCursor::applicationName));
}
ArchiveError unsupported()
{
    return ArchiveError::unsupportedSource(std::string(MaccyCursor::applicationName));
}

// The bytes of a usable content value: a blob, or a text as its UTF-8 bytes.
std::optional<SQLiteReader::Value::Bytes> contentBytes(SQLiteReader::Value& value)
{
    if (auto* bytes = std::get_if<SQLiteReader::Value::Bytes>(&value.content))
        return std::move(*bytes);
    if (const auto* text = std::get_if<std::string>(&value.content))
        return SQLiteReader::Value::Bytes(text->begin(), text->end());
    return std::nullopt;
}

// The "?" placeholders of a list of keys and the keys as their arguments.
struct KeyList {
    std::string placeholders;
    std::vector<SQLiteReader::Value> arguments;
};

KeyList keyListOf(const std::vector<std::int64_t>& keys)
{
    KeyList list;
    list.arguments.resize(keys.size());
    for (std::size_t index = 0; index < keys.size(); ++index) {
        list.arguments[index].content = keys[index];
        list.placeholders += index == 0 ? "?" : ", ?";
    }
    return list;
}

// The bytes each item's content rows hold, whatever their kind, as SQLite reports them without
// building a value.
std::unordered_map<std::int64_t, std::size_t> contentSizes(const SQLiteReader& reader, const KeyList& keys, std::size_t valueLimit)
{
    std::unordered_map<std::int64_t, std::size_t> sizes;
    reader.eachRow("SELECT ZITEM, octet_length(ZVALUE) AS size FROM ZHISTORYITEMCONTENT WHERE ZITEM IN (" + keys.placeholders + ")",
                   keys.arguments, valueLimit, [&](SQLiteReader::Row& row) {
                       const std::optional<std::int64_t> item = row["ZITEM"].int64Value();
                       const std::optional<std::int64_t> size = row["size"].int64Value();
                       if (item && size && *size > 0)
                           sizes[*item] += static_cast<std::size_t>(*size);
                       return true;
                   });
    return sizes;
}

} // namespace

struct MaccyCursor::Batch {
    std::vector<ImportedClip> clips;
    // How many of the keys were read (or dropped); the others go back to the front of `pending`.
    std::size_t consumed = 0;
};

MaccyCursor::MaccyCursor(std::filesystem::path url, Timestamp now, Bounds bounds) : url_(std::move(url)), now_(now), bounds_(bounds)
{
}

MaccyCursor::MaccyCursor(std::filesystem::path url, Timestamp now) : MaccyCursor(std::move(url), now, Bounds())
{
}

Task<std::optional<ImportedClip>> MaccyCursor::next()
{
    co_await executor_.schedule();
    if (!buffer_.empty()) {
        ImportedClip clip = std::move(buffer_.front());
        buffer_.pop_front();
        co_return clip;
    }
    for (;;) {
        co_await checkCancellation();
        if (!pending_)
            prepare();
        if (!pending_ || pending_->empty()) {
            reader_.reset();
            co_return std::nullopt;
        }
        const std::size_t count = std::min(batchSize, pending_->size());
        std::vector<std::int64_t> keys(pending_->begin(), pending_->begin() + static_cast<std::ptrdiff_t>(count));
        pending_->erase(pending_->begin(), pending_->begin() + static_cast<std::ptrdiff_t>(count));
        Batch batch = fetchBatch(keys);
        pending_->insert(pending_->begin(), keys.begin() + static_cast<std::ptrdiff_t>(batch.consumed), keys.end());
        buffer_.assign(std::make_move_iterator(batch.clips.begin()), std::make_move_iterator(batch.clips.end()));
        if (!buffer_.empty()) {
            ImportedClip clip = std::move(buffer_.front());
            buffer_.pop_front();
            co_return clip;
        }
    }
}

void MaccyCursor::prepare()
{
    if (::access(url_.c_str(), R_OK) != 0)
        throw unreadable();
    std::optional<SQLiteReader> reader;
    try {
        reader.emplace(url_, bounds_.reader);
        itemColumns_ = reader->columns("ZHISTORYITEM");
    } catch (const SQLiteReader::Failure&) {
        throw unreadable();
    }
    std::set<std::string> contentColumns;
    try {
        contentColumns = reader->columns("ZHISTORYITEMCONTENT");
    } catch (const SQLiteReader::Failure&) {
        // A content table that cannot be probed counts as one without columns.
    }
    if (!itemColumns_.contains("Z_PK") || !contentColumns.contains("ZITEM") || !contentColumns.contains("ZTYPE")
        || !contentColumns.contains("ZVALUE"))
        throw unsupported();

    std::vector<std::string> dates;
    for (const char* column : {"ZLASTCOPIEDAT", "ZFIRSTCOPIEDAT"}) {
        if (itemColumns_.contains(column))
            dates.emplace_back(column);
    }
    const std::string order = dates.empty() ? "Z_PK" : "coalesce(" + joinedPieces(dates, ", ") + ", 0), Z_PK";
    std::deque<std::int64_t> keys;
    try {
        reader->eachRow("SELECT Z_PK FROM ZHISTORYITEM ORDER BY " + order, {}, bounds_.itemValueLimit, [&](SQLiteReader::Row& row) {
            if (std::optional<std::int64_t> key = row["Z_PK"].int64Value())
                keys.push_back(*key);
            return true;
        });
    } catch (const SQLiteReader::Failure&) {
        throw unreadable();
    }
    pending_ = std::move(keys);
    reader_ = std::move(reader);
}

MaccyCursor::Batch MaccyCursor::fetchBatch(const std::vector<std::int64_t>& keys)
{
    if (!reader_)
        return Batch{{}, keys.size()};
    std::vector<std::string> columns{"Z_PK"};
    for (const std::string& column : optionalItemColumns()) {
        if (itemColumns_.contains(column))
            columns.push_back(column);
    }
    const KeyList batchKeys = keyListOf(keys);

    std::unordered_map<std::int64_t, SQLiteReader::Row> rows;
    std::unordered_map<std::int64_t, std::vector<PasteboardRepresentation>> content;
    Batch batch;
    try {
        reader_->eachRow("SELECT " + joinedPieces(columns, ", ") + " FROM ZHISTORYITEM WHERE Z_PK IN (" + batchKeys.placeholders + ")",
                         batchKeys.arguments, bounds_.itemValueLimit, [&](SQLiteReader::Row& row) {
                             if (std::optional<std::int64_t> key = row["Z_PK"].int64Value())
                                 rows.insert_or_assign(*key, std::move(row));
                             return true;
                         });

        // SQLite builds every value the content statement selects before it hands out the first
        // row (it sorts them), so the keys to read are chosen by their sizes first.
        const std::unordered_map<std::int64_t, std::size_t> sizes = contentSizes(*reader_, batchKeys, bounds_.itemValueLimit);
        std::vector<std::int64_t> chosen;
        std::unordered_set<std::int64_t> tooLarge;
        std::size_t chosenBytes = 0;
        for (; batch.consumed < keys.size(); ++batch.consumed) {
            const auto size = sizes.find(keys[batch.consumed]);
            const std::size_t bytes = size == sizes.end() ? 0 : size->second;
            if (bytes > bounds_.itemLimit) {
                tooLarge.insert(keys[batch.consumed]); // beyond what capture keeps of one copy: not read
                continue;
            }
            if (!chosen.empty() && chosenBytes + bytes > bounds_.batchLimit)
                break; // the first item that fits capture's bound is always read, so every batch moves on
            chosen.push_back(keys[batch.consumed]);
            chosenBytes += bytes;
        }
        // Items with a value that could not be had (beyond the bound of one representation, or
        // none where the row names a type).
        std::unordered_set<std::int64_t> unreadableValues;
        if (!chosen.empty()) {
            const KeyList chosenKeys = keyListOf(chosen);
            reader_->eachRow("SELECT ZITEM, ZTYPE, ZVALUE FROM ZHISTORYITEMCONTENT WHERE ZITEM IN (" + chosenKeys.placeholders
                                 + ") ORDER BY ZITEM, Z_PK",
                             chosenKeys.arguments, bounds_.representationLimit, [&](SQLiteReader::Row& row) {
                                 const std::optional<std::int64_t> item = row["ZITEM"].int64Value();
                                 std::optional<std::string> type = row["ZTYPE"].stringValue();
                                 if (!item || !type || type->empty() || type->starts_with(privateTypePrefix))
                                     return true;
                                 std::optional<SQLiteReader::Value::Bytes> bytes = contentBytes(row["ZVALUE"]);
                                 if (bytes && !bytes->empty())
                                     content[*item].push_back(PasteboardRepresentation{std::move(*type), std::move(*bytes)});
                                 else if (!bytes)
                                     unreadableValues.insert(*item);
                                 return true;
                             });
        }
        for (std::size_t index = 0; index < batch.consumed; ++index) {
            const std::int64_t key = keys[index];
            const auto row = rows.find(key);
            if (row == rows.end())
                continue;
            const auto representations = content.find(key);
            if (representations != content.end())
                batch.clips.push_back(importedClip(row->second, std::move(representations->second), now_));
            else if (tooLarge.contains(key) || unreadableValues.contains(key))
                batch.clips.push_back(ImportedClip::unreadable());
        }
    } catch (const SQLiteReader::Failure&) {
        throw unreadable();
    }
    return batch;
}

} // namespace tavlo
