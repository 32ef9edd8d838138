// The bounded cache: batch eviction to the most recently used half, recency by lookups and inserts.
#include "TavloPreviews/BoundedCache.h"

#include <gtest/gtest.h>

#include <string>

namespace tavlo {
namespace {

using Cache = BoundedCache<std::string, int>;

// Returns the keys still held, in the order of the candidates and not by recency, so the expected
// lists have to follow candidate order too. A key counts as present when its lookup yields a
// value, whatever that value is.
std::vector<std::string> keysPresent(Cache& cache, const std::vector<std::string>& candidates)
{
    // Lookups re-stamp, so this is read only once a case has done its work.
    std::vector<std::string> present;
    for (const std::string& key : candidates)
        if (cache.value(key))
            present.push_back(key);
    return present;
}

TEST(BoundedCacheTests, EvictsAllButTheMostRecentHalfWhenOverCapacity)
{
    const std::vector<std::string> all{"a", "b", "c", "d", "e", "x"};
    struct Case {
        // The name only labels failures.
        std::string name;
        std::int64_t capacity;
        std::vector<std::string> steps; // a key inserts; "?key" looks it up
        std::vector<std::string> remaining;
    };
    // Going over capacity triggers one batch eviction down to half the capacity, rounded down.
    // With capacity 4 the fifth key makes 5 entries and 4 / 2 = 2 stay; in the "?a" row the use
    // order ends d, a, e, so a and e survive. Capacity 3 keeps 3 / 2 = 1, and anything below 2 is
    // raised to 2, so its third key leaves one entry.
    const std::vector<Case> cases{
        {"full store evicts nothing", 4, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"fifth key keeps the last two", 4, {"a", "b", "c", "d", "e"}, {"d", "e"}},
        {"a lookup counts as a use", 4, {"a", "b", "c", "d", "?a", "e"}, {"a", "e"}},
        {"a miss changes nothing", 4, {"a", "b", "c", "d", "?x", "e"}, {"d", "e"}},
        {"replacing in a full store evicts nothing", 4, {"a", "b", "c", "d", "b"}, {"a", "b", "c", "d"}},
        {"replacing makes the entry newest", 4, {"a", "b", "c", "d", "a", "e"}, {"a", "e"}},
        {"capacity 3 keeps one", 3, {"a", "b", "c", "d"}, {"d"}},
        {"capacity 0 is 2", 0, {"a", "b", "c"}, {"c"}},
        {"capacity 1 is 2", 1, {"a", "b", "c"}, {"c"}},
        {"capacity -5 is 2", -5, {"a", "b", "c"}, {"c"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Cache cache(test.capacity);
        int value = 0;
        for (const std::string& step : test.steps) {
            // The marker is stripped before the lookup, so "?a" refreshes the entry inserted as
            // "a".
            if (step.starts_with('?'))
                cache.value(step.substr(1));
            else
                cache.insert(++value, step);
        }
        EXPECT_EQ(keysPresent(cache, all), test.remaining);
    }
}

TEST(BoundedCacheTests, KeepsTheNewestValueAndCapacityAcrossAClear)
{
    // A negative capacity is raised to the minimum of 2, and the getter reports the raised value.
    Cache cache(-1);
    EXPECT_EQ(cache.capacity(), 2);
    EXPECT_EQ(cache.value("a"), std::nullopt);
    cache.insert(1, "a");
    cache.insert(2, "a");
    EXPECT_EQ(cache.value("a"), 2);
    cache.removeAll();
    EXPECT_EQ(cache.value("a"), std::nullopt);
    EXPECT_EQ(cache.capacity(), 2);
    // Both keys fit only if the clear also reset what the cache counts. A leftover count of 1
    // would make the second insert look like a third entry and evict b.
    cache.insert(3, "b");
    cache.insert(4, "c");
    EXPECT_EQ(keysPresent(cache, {"a", "b", "c"}), (std::vector<std::string>{"b", "c"}));
}

TEST(BoundedCacheTests, The513thEntryLeavesTheNewest256)
{
    BoundedCache<int, int> cache(512);
    for (int key = 0; key < 513; ++key)
        cache.insert(key, key);
    int present = 0;
    for (int key = 0; key < 513; ++key)
        present += cache.value(key).has_value();
    // One entry over 512 evicts down to 512 / 2 = 256, which are the keys 257 to 512. The lookups
    // change recency, but no insert follows them, so nothing more is evicted while counting.
    EXPECT_EQ(present, 256);
    // The two keys on either side of the cut: 256 is the newest one evicted, 257 the oldest one
    // kept.
    EXPECT_EQ(cache.value(256), std::nullopt);
    EXPECT_EQ(cache.value(257), 257);
}

TEST(BoundedCacheTests, AWeightBudgetKeepsTheMostRecentEntriesThatFitInHalfOfIt)
{
    const std::vector<std::string> all{"a", "b", "c", "d", "e"};
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::int64_t>> inserts; // key and weight
        std::vector<std::string> remaining;
    };
    // Capacity 8, budget 100: evicting keeps at most 4 entries and 50 of weight.
    const std::vector<Case> cases{
        {"at the budget nothing goes", {{"a", 40}, {"b", 40}, {"c", 20}}, {"a", "b", "c"}},
        {"past it the recent half stays", {{"a", 40}, {"b", 40}, {"c", 10}, {"d", 15}}, {"c", "d"}},
        {"the newest stays whatever it weighs", {{"a", 10}, {"b", 200}}, {"b"}},
        {"a replaced weight no longer counts", {{"a", 90}, {"a", 10}, {"b", 90}}, {"a", "b"}},
        {"negative weights count as none", {{"a", -500}, {"b", 100}}, {"a", "b"}},
    };
    // In the second row 40 + 40 + 10 + 15 = 105 passes 100. Counting back from the newest, 15 + 10
    // = 25 fits in 50, but b would make it 65, so a and b go. Replacing a's 90 by 10 leaves 10 +
    // 90 = 100, which is at the budget and not past it.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Cache cache(8, 100);
        int value = 0;
        for (const auto& [key, weight] : test.inserts)
            cache.insert(++value, key, weight);
        EXPECT_EQ(keysPresent(cache, all), test.remaining);
    }
}

} // namespace
} // namespace tavlo
