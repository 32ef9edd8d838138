// Reading the full-text index's structure record.
//
// The record: a 4-byte cookie; in the newer form a 4-byte marker (FF 00 00 01); then varints for
// the number of levels, the number of segments and the write counter; then for each level the
// merging and total segment counts, and for each segment its identifier and first and last leaf
// page, followed in the newer form by five varints more (origins, tombstone pages and entries,
// entries). Varints are SQLite's: seven bits a byte, most significant first, the high bit set on
// every byte but the last, and a ninth byte of eight bits.
#include "TavloStorage/FullTextStructure.h"

#include "Platform/Database/Connection.h"
#include "TavloDomain/StorageError.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <numeric>
#include <span>

namespace tavlo {
namespace {

class RecordReader {
public:
    explicit RecordReader(const std::vector<std::uint8_t>& record) : record_(record) { }

    bool skip(std::size_t count)
    {
        if (record_.size() - offset_ < count)
            return false;
        offset_ += count;
        return true;
    }

    bool startsWith(std::span<const std::uint8_t> bytes) const
    {
        return record_.size() - offset_ >= bytes.size() && std::equal(bytes.begin(), bytes.end(), record_.begin() + offset_);
    }

    std::int64_t varint()
    {
        std::uint64_t value = 0;
        for (int byteIndex = 0; byteIndex < 9; ++byteIndex) {
            if (offset_ >= record_.size())
                throw StorageError::corruptRecord("clip_search_data");
            const std::uint8_t byte = record_[offset_++];
            if (byteIndex == 8)
                return static_cast<std::int64_t>(value << 8 | byte);
            value = value << 7 | (byte & 0x7F);
            if ((byte & 0x80) == 0)
                break;
        }
        return static_cast<std::int64_t>(value);
    }

private:
    const std::vector<std::uint8_t>& record_;
    std::size_t offset_ = 0;
};

constexpr std::array<std::uint8_t, 4> newerFormMarker{0xFF, 0, 0, 1};
constexpr int newerFormSegmentFields = 5;

} // namespace

FullTextStructure FullTextStructure::read(Connection& connection)
{
    Statement row = connection.query("SELECT block FROM clip_search_data WHERE id = 10");
    if (!row.step())
        return {};
    const std::vector<std::uint8_t> record = row.blob(0);
    RecordReader reader(record);
    if (!reader.skip(4))
        throw StorageError::corruptRecord("clip_search_data");
    const bool newerForm = reader.startsWith(newerFormMarker);
    if (newerForm)
        reader.skip(newerFormMarker.size());
    const std::int64_t levelCount = reader.varint();
    reader.varint(); // segments, counted again below
    reader.varint(); // write counter
    FullTextStructure structure;
    for (std::int64_t levelIndex = 0; levelIndex < levelCount; ++levelIndex) {
        Level& level = structure.levels.emplace_back();
        level.mergingSegments = reader.varint();
        const std::int64_t segmentCount = reader.varint();
        for (std::int64_t segmentIndex = 0; segmentIndex < segmentCount; ++segmentIndex) {
            reader.varint(); // identifier
            const std::int64_t firstPage = reader.varint();
            const std::int64_t lastPage = reader.varint();
            level.segmentPages.push_back(lastPage - firstPage + 1);
            if (newerForm) {
                for (int field = 0; field < newerFormSegmentFields; ++field)
                    reader.varint();
            }
        }
    }
    return structure;
}

std::int64_t FullTextStructure::segmentCount() const
{
    return std::accumulate(levels.begin(), levels.end(), std::int64_t{0},
                           [](std::int64_t sum, const Level& level) { return sum + static_cast<std::int64_t>(level.segmentPages.size()); });
}

std::int64_t FullTextStructure::leafPageCount() const
{
    return std::accumulate(levels.begin(), levels.end(), std::int64_t{0}, [](std::int64_t sum, const Level& level) {
        return std::accumulate(level.segmentPages.begin(), level.segmentPages.end(), sum);
    });
}

std::optional<std::size_t> FullTextStructure::levelMergedNext(std::int64_t threshold) const
{
    std::size_t best = 0;
    std::int64_t bestSegments = 0;
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const Level& level = levels[index];
        if (level.mergingSegments > 0) {
            if (level.mergingSegments > bestSegments)
                return index;
            break;
        }
        const auto segments = static_cast<std::int64_t>(level.segmentPages.size());
        if (segments > bestSegments) {
            bestSegments = segments;
            best = index;
        }
    }
    if (bestSegments < threshold)
        return std::nullopt;
    return best;
}

std::int64_t FullTextStructure::pagesLeftToMerge(std::size_t level) const
{
    assert(level < levels.size());
    const Level& merged = levels[level];
    const auto read = merged.mergingSegments > 0 ? static_cast<std::ptrdiff_t>(merged.mergingSegments)
                                                 : static_cast<std::ptrdiff_t>(merged.segmentPages.size());
    return std::accumulate(merged.segmentPages.begin(), merged.segmentPages.begin() + read, std::int64_t{0});
}

} // namespace tavlo
