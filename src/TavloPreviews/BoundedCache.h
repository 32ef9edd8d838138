// A key-value store bounded by its number of entries, evicting in batches: an insert that takes
// it past its capacity keeps only the most recently used half of the capacity. Recency is a stamp
// per entry from a per-store counter, so no access rearranges a recency list.
//
// No synchronisation of its own: the owner serialises every operation, lookups included (a hit
// re-stamps its entry).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavlo {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class BoundedCache {
public:
    // A capacity below 2 gives 2: half of it must keep the entry just inserted.
    explicit BoundedCache(std::int64_t capacity) : capacity_(std::max<std::int64_t>(capacity, 2)) {}

    std::int64_t capacity() const { return capacity_; }

    // The value under `key`; a hit counts as a use and protects the entry from the next eviction.
    std::optional<Value> value(const Key& key)
    {
        const auto found = storage_.find(key);
        if (found == storage_.end())
            return std::nullopt;
        found->second.stamp = ++clock_;
        return found->second.value;
    }

    void insert(Value value, const Key& key)
    {
        storage_.insert_or_assign(key, Entry{std::move(value), ++clock_});
        if (static_cast<std::int64_t>(storage_.size()) > capacity_)
            keepMostRecentHalf();
    }

    // Drops every entry; stamps handed out later continue from the old count.
    void removeAll() { storage_.clear(); }

private:
    struct Entry {
        Value value;
        std::uint64_t stamp;
    };

    void keepMostRecentHalf()
    {
        std::vector<std::pair<std::uint64_t, const Key*>> byRecency;
        byRecency.reserve(storage_.size());
        for (const auto& [key, entry] : storage_)
            byRecency.emplace_back(entry.stamp, &key);
        const auto kept = static_cast<std::size_t>(capacity_ / 2);
        // Stamps are unique, so the order is total without a tie-break.
        std::partial_sort(byRecency.begin(), byRecency.begin() + static_cast<std::ptrdiff_t>(kept), byRecency.end(),
                          [](const auto& left, const auto& right) { return left.first > right.first; });
        std::unordered_map<Key, Entry, Hash> survivors;
        survivors.reserve(kept);
        for (std::size_t index = 0; index < kept; ++index)
            survivors.emplace(*byRecency[index].second, std::move(storage_.find(*byRecency[index].second)->second));
        // The dropped values are released together with the old map.
        storage_.swap(survivors);
    }

    std::unordered_map<Key, Entry, Hash> storage_;
    std::uint64_t clock_ = 0;
    std::int64_t capacity_;
};

} // namespace tavlo
