// A key-value store bounded by its number of entries, evicting in batches: an insert that takes
// it past its capacity keeps only the most recently used half of the capacity. Recency is a stamp
// per entry from a per-store counter, so no access rearranges a recency list.
//
// A store may also be given a weight budget (bytes, say): an insert that takes the entries' total
// weight past it evicts the same way, keeping the most recently used entries that fit in half the
// budget (and at most half the capacity). The entry just inserted always stays, whatever it weighs.
//
// No synchronisation of its own: the owner serialises every operation, lookups included (a hit
// re-stamps its entry).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavlo {

template <typename Key, typename Value, typename Hash = std::hash<Key>> class BoundedCache {
public:
    // A capacity below 2 gives 2: half of it must keep the entry just inserted.
    explicit BoundedCache(std::int64_t capacity, std::int64_t weightBudget = std::numeric_limits<std::int64_t>::max())
        : capacity_(std::max<std::int64_t>(capacity, 2)), weightBudget_(std::max<std::int64_t>(weightBudget, 0))
    {
    }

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

    // `weight` counts against the weight budget; a negative one counts as 0.
    void insert(Value value, const Key& key, std::int64_t weight = 0)
    {
        weight = std::max<std::int64_t>(weight, 0);
        if (const auto found = storage_.find(key); found != storage_.end()) {
            totalWeight_ -= found->second.weight;
            found->second = Entry{std::move(value), ++clock_, weight};
        } else {
            storage_.emplace(key, Entry{std::move(value), ++clock_, weight});
        }
        totalWeight_ = saturatingAdd(totalWeight_, weight);
        if (static_cast<std::int64_t>(storage_.size()) > capacity_ || totalWeight_ > weightBudget_)
            keepMostRecentHalf();
    }

    // Drops every entry; stamps handed out later continue from the old count.
    void removeAll()
    {
        storage_.clear();
        totalWeight_ = 0;
    }

private:
    struct Entry {
        Value value;
        std::uint64_t stamp;
        std::int64_t weight;
    };

    static std::int64_t saturatingAdd(std::int64_t left, std::int64_t right)
    {
        return left > std::numeric_limits<std::int64_t>::max() - right ? std::numeric_limits<std::int64_t>::max() : left + right;
    }

    void keepMostRecentHalf()
    {
        std::vector<std::pair<std::uint64_t, const Key*>> byRecency;
        byRecency.reserve(storage_.size());
        for (const auto& [key, entry] : storage_)
            byRecency.emplace_back(entry.stamp, &key);
        // Stamps are unique, so the order is total without a tie-break.
        std::sort(byRecency.begin(), byRecency.end(), [](const auto& left, const auto& right) { return left.first > right.first; });
        const auto keptCount = static_cast<std::size_t>(capacity_ / 2);
        const std::int64_t keptWeightBound = weightBudget_ / 2;
        std::unordered_map<Key, Entry, Hash> survivors;
        survivors.reserve(keptCount);
        std::int64_t keptWeight = 0;
        for (const auto& [stamp, key] : byRecency) {
            Entry& entry = storage_.find(*key)->second;
            if (survivors.size() == keptCount || (!survivors.empty() && entry.weight > keptWeightBound - keptWeight))
                break;
            keptWeight += entry.weight;
            survivors.emplace(*key, std::move(entry));
        }
        // The dropped values are released together with the old map.
        storage_.swap(survivors);
        totalWeight_ = keptWeight;
    }

    std::unordered_map<Key, Entry, Hash> storage_;
    std::uint64_t clock_ = 0;
    std::int64_t capacity_;
    std::int64_t weightBudget_;
    std::int64_t totalWeight_ = 0;
};

} // namespace tavlo
