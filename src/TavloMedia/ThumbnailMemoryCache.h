// Recently used thumbnail variants in memory, bounded by the bytes of their pixels.
//
// A plain value without a lock: its owner (the thumbnail service) serialises every call. Each
// insertion and each hit stamps the entry with the next value of a use counter; when the cached
// bytes exceed the budget, the entries with the oldest stamps go first. An image larger than the
// whole budget is never kept. A hit costs one hash lookup; eviction sorts only when the budget is
// really exceeded.
#pragma once

#include "TavloDomain/SharedBitmap.h"
#include "TavloDomain/ThumbnailSize.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace tavlo {

class ThumbnailMemoryCache {
public:
    struct Key {
        std::string key;
        ThumbnailSize size;

        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    struct Entry {
        SharedBitmap image;
        std::int64_t cost;
        std::uint64_t lastUse;
    };

    // A negative limit is kept as 0.
    explicit ThumbnailMemoryCache(std::int64_t costLimit);

    std::int64_t costLimit() const { return costLimit_; }
    std::int64_t totalCost() const { return totalCost_; }
    std::uint64_t clock() const { return clock_; }
    std::size_t count() const { return entries_.size(); }

    // The image cached under the key; a hit makes it the most recently used.
    std::optional<SharedBitmap> image(const Key& key);
    // Caches the image under the key, replacing what was there (which goes even when the new
    // image is too large to keep), then trims to the limit.
    void insert(SharedBitmap image, const Key& key);
    void remove(const Key& key);
    // Empties the cache; the use counter keeps counting from where it was.
    void removeAll();
    // Evicts the least recently used entries until at most `limit` bytes are cached.
    void trim(std::int64_t limit);

    // The bytes an image holds: bytes per row times rows.
    static std::int64_t costOf(const SharedBitmap& image);

private:
    std::int64_t costLimit_;
    std::int64_t totalCost_ = 0;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t clock_ = 0;
};

} // namespace tavlo
