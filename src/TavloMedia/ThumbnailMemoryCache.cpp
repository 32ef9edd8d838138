/*
 * Keeps a hash map of images beside a running byte total and a use counter. Every change to the
 * map must adjust the total by the cost stored in the entry, since trim trusts that total and does
 * not add it up again.
 */
#include "TavloMedia/ThumbnailMemoryCache.h"

#include "TavloDomain/HashCombiner.h"

#include <algorithm>
#include <vector>

namespace tavlo {

std::size_t ThumbnailMemoryCache::KeyHash::operator()(const Key& key) const
{
    return HashCombiner().add(key.key).add(key.size).value();
}

ThumbnailMemoryCache::ThumbnailMemoryCache(std::int64_t costLimit) : costLimit_(std::max<std::int64_t>(costLimit, 0))
{
}

std::int64_t ThumbnailMemoryCache::costOf(const SharedBitmap& image)
{
    if (!image.image)
        return 0;
    // Widened before multiplying, so the product is computed in 64 bits.
    return static_cast<std::int64_t>(image.image->bytesPerRow) * image.image->height;
}

std::optional<SharedBitmap> ThumbnailMemoryCache::image(const Key& key)
{
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return std::nullopt;
    found->second.lastUse = ++clock_;
    return found->second.image;
}

void ThumbnailMemoryCache::insert(SharedBitmap image, const Key& key)
{
    const std::int64_t cost = costOf(image);
    // Takes the old entry's cost out of the total first; overwriting it in place would leave those
    // bytes counted.
    remove(key);
    if (cost > costLimit_)
        return;
    entries_.insert_or_assign(key, Entry{std::move(image), cost, ++clock_});
    totalCost_ += cost;
    trim(costLimit_);
}

void ThumbnailMemoryCache::remove(const Key& key)
{
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return;
    totalCost_ -= found->second.cost;
    entries_.erase(found);
}

void ThumbnailMemoryCache::removeAll()
{
    entries_.clear();
    totalCost_ = 0;
}

void ThumbnailMemoryCache::trim(std::int64_t limit)
{
    if (totalCost_ <= limit)
        return;
    // Keys are copied out because remove erases from the map, which must not happen while
    // iterating over it. With costs 40, 30 and 50 from oldest to newest and a limit of 80, the
    // total of 120 drops to 80 after the first removal and the loop stops.
    std::vector<std::pair<std::uint64_t, Key>> byAge;
    byAge.reserve(entries_.size());
    for (const auto& [key, entry] : entries_)
        byAge.emplace_back(entry.lastUse, key);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lastUse, key] : byAge) {
        if (totalCost_ <= limit)
            break;
        remove(key);
    }
}

} // namespace tavlo
