// The cursor's paging: opening and probing the store, loading the keys in import order, and
// reading one batch of items with their content at a time, within its memory bounds.
#include "TavloArchive/MaccyCursor.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloArchive/ArchiveError.h"

#include <algorithm>
#include <cassert>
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

ArchiveError unreadable() { return ArchiveError::unreadableSource(std::string(MaccyCursor::applicationName)); }
ArchiveError unsupported() { return ArchiveError::unsupportedSource(std::string(MaccyCursor::applicationName)); }

std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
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

// The content pairs of one batch, grouped by item in content-key order, with their sizes.
class BatchContent {
public:
    BatchContent(std::size_t itemLimit, std::size_t batchLimit) : itemLimit_(itemLimit), batchLimit_(batchLimit) {}

    // Adds one used row; false when it would pass the batch limit (the batch must be read as fewer
    // items). An item whose content passes the item limit is dropped whole, its bytes released.
    bool add(std::int64_t item, PasteboardRepresentation representation)
    {
        if (dropped_.contains(item))
            return true;
        std::size_t& itemBytes = itemBytes_[item];
        const std::size_t size = representation.data.size();
        if (itemBytes + size > itemLimit_) {
            dropped_.insert(item);
            totalBytes_ -= itemBytes;
            itemBytes = 0;
            items_.erase(item);
            return true;
        }
        if (totalBytes_ + size > batchLimit_)
            return false;
        itemBytes += size;
        totalBytes_ += size;
        items_[item].push_back(std::move(representation));
        return true;
    }

    // The item's pairs, taken out; empty when it has none or was dropped.
    std::vector<PasteboardRepresentation> take(std::int64_t item)
    {
        const auto found = items_.find(item);
        return found == items_.end() ? std::vector<PasteboardRepresentation>() : std::move(found->second);
    }

    // How many items hold content so far: the batch size that would have fitted.
    std::size_t itemCount() const { return items_.size(); }
    std::size_t totalBytes() const { return totalBytes_; }

private:
    std::size_t itemLimit_;
    std::size_t batchLimit_;
    std::unordered_map<std::int64_t, std::vector<PasteboardRepresentation>> items_;
    std::unordered_map<std::int64_t, std::size_t> itemBytes_;
    std::unordered_set<std::int64_t> dropped_;
    std::size_t totalBytes_ = 0;
};

} // namespace

struct MaccyCursor::Batch {
    std::vector<ImportedClip> clips;
    // Set when the content passed the batch limit: how many items had fitted before it did.
    std::optional<std::size_t> overflowFitting;
    std::size_t contentBytes = 0;
};

MaccyCursor::MaccyCursor(std::filesystem::path url, Timestamp now, Bounds bounds)
    : url_(std::move(url)), now_(now), bounds_(bounds)
{
    assert(bounds_.itemLimit <= bounds_.batchLimit && "one item alone must fit a batch");
}

MaccyCursor::MaccyCursor(std::filesystem::path url, Timestamp now) : MaccyCursor(std::move(url), now, Bounds()) {}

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
        const std::size_t count = std::min(batchKeys_, pending_->size());
        std::vector<std::int64_t> keys(pending_->begin(), pending_->begin() + static_cast<std::ptrdiff_t>(count));
        pending_->erase(pending_->begin(), pending_->begin() + static_cast<std::ptrdiff_t>(count));
        Batch batch = fetchBatch(keys);
        if (batch.overflowFitting) {
            // Read as fewer items: the keys go back in front, in order, and nothing is handed out
            // twice or skipped. One item alone always fits, so this ends.
            pending_->insert(pending_->begin(), keys.begin(), keys.end());
            batchKeys_ = std::clamp<std::size_t>(*batch.overflowFitting, 1, count - 1);
            continue;
        }
        // A batch well below the limit lets the next one grow back towards the full size.
        if (batch.contentBytes < bounds_.batchLimit / 2)
            batchKeys_ = std::min(batchSize, batchKeys_ * 2);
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
    const std::string order = dates.empty() ? "Z_PK" : "coalesce(" + joined(dates) + ", 0), Z_PK";
    std::deque<std::int64_t> keys;
    try {
        reader->eachRow("SELECT Z_PK FROM ZHISTORYITEM ORDER BY " + order, {}, bounds_.itemValueLimit,
                        [&](SQLiteReader::Row& row) {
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
        return {};
    std::vector<std::string> columns{"Z_PK"};
    for (const std::string& column : optionalItemColumns()) {
        if (itemColumns_.contains(column))
            columns.push_back(column);
    }
    std::vector<SQLiteReader::Value> arguments(keys.size());
    std::string placeholders;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        arguments[index].content = keys[index];
        placeholders += index == 0 ? "?" : ", ?";
    }

    std::unordered_map<std::int64_t, SQLiteReader::Row> rows;
    BatchContent content(bounds_.itemLimit, bounds_.batchLimit);
    Batch batch;
    try {
        reader_->eachRow("SELECT " + joined(columns) + " FROM ZHISTORYITEM WHERE Z_PK IN (" + placeholders + ")", arguments,
                         bounds_.itemValueLimit, [&](SQLiteReader::Row& row) {
                             if (std::optional<std::int64_t> key = row["Z_PK"].int64Value())
                                 rows.insert_or_assign(*key, std::move(row));
                             return true;
                         });
        reader_->eachRow("SELECT ZITEM, ZTYPE, ZVALUE FROM ZHISTORYITEMCONTENT WHERE ZITEM IN (" + placeholders
                             + ") ORDER BY ZITEM, Z_PK",
                         arguments, bounds_.representationLimit, [&](SQLiteReader::Row& row) {
                             const std::optional<std::int64_t> item = row["ZITEM"].int64Value();
                             std::optional<std::string> type = row["ZTYPE"].stringValue();
                             if (!item || !type || type->empty() || type->starts_with(privateTypePrefix))
                                 return true;
                             std::optional<SQLiteReader::Value::Bytes> bytes = contentBytes(row["ZVALUE"]);
                             if (!bytes || bytes->empty())
                                 return true;
                             if (content.add(*item, PasteboardRepresentation{std::move(*type), std::move(*bytes)}))
                                 return true;
                             batch.overflowFitting = content.itemCount();
                             return false;
                         });
    } catch (const SQLiteReader::Failure&) {
        throw unreadable();
    }
    if (batch.overflowFitting)
        return batch;

    batch.contentBytes = content.totalBytes();
    for (const std::int64_t key : keys) {
        const auto row = rows.find(key);
        std::vector<PasteboardRepresentation> representations = content.take(key);
        if (row == rows.end() || representations.empty())
            continue;
        batch.clips.push_back(importedClip(row->second, std::move(representations), now_));
    }
    return batch;
}

} // namespace tavlo
