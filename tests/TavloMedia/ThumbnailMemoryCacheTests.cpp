// The memory cache: bounded by bytes, least recently used out first.
#include "MediaFixtures/MediaFixtures.h"
#include "TavloMedia/ThumbnailMemoryCache.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace testing;

// An image of `rows` rows of 4 bytes: its cost is 4 × rows.
SharedBitmap costing(int cost)
{
    // One pixel is 4 bytes, so costing(40) is an image 1 wide and 10 high. A cost that is no
    // multiple of 4 is rounded down.
    return SharedBitmap{std::make_shared<const RGBABitmap>(solidBitmap(1, cost / 4, Colour{0, 0, 0}))};
}

ThumbnailMemoryCache::Key key(std::string text)
{
    return {std::move(text), ThumbnailSize::row};
}

TEST(ThumbnailMemoryCache, EvictsTheLeastRecentlyUsed)
{
    ThumbnailMemoryCache cache(100);
    cache.insert(costing(40), key("a"));
    cache.insert(costing(40), key("b"));
    // This lookup counts as a use and makes "a" newer than "b". Inserting "c" would bring the cost
    // to 120, over the limit of 100, so "b" goes and 80 remains.
    EXPECT_TRUE(cache.image(key("a")));
    cache.insert(costing(40), key("c"));

    EXPECT_TRUE(cache.image(key("a")));
    EXPECT_FALSE(cache.image(key("b")));
    EXPECT_TRUE(cache.image(key("c")));
    EXPECT_EQ(cache.totalCost(), 80);
}

TEST(ThumbnailMemoryCache, VariantsOfOneKeyAreSeparateEntries)
{
    ThumbnailMemoryCache cache(1000);
    cache.insert(costing(40), {"a", ThumbnailSize::row});
    EXPECT_FALSE(cache.image({"a", ThumbnailSize::card}));
    EXPECT_TRUE(cache.image({"a", ThumbnailSize::row}));
}

TEST(ThumbnailMemoryCache, AnImageLargerThanTheBudgetIsNotKeptAndDropsTheOldOne)
{
    ThumbnailMemoryCache cache(100);
    cache.insert(costing(40), key("a"));
    // The new image costs 200 against a limit of 100. The old "a" must go as well, or a lookup
    // would return an image that has since been replaced.
    cache.insert(costing(200), key("a"));
    EXPECT_FALSE(cache.image(key("a")));
    EXPECT_EQ(cache.totalCost(), 0);
    EXPECT_EQ(cache.count(), 0u);
}

TEST(ThumbnailMemoryCache, TrimAndRemoveAllEmptyItWhileTheClockGoesOn)
{
    ThumbnailMemoryCache cache(100);
    cache.insert(costing(40), key("a"));
    cache.insert(costing(40), key("b"));
    cache.trim(0);
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.totalCost(), 0);

    cache.insert(costing(40), key("c"));
    const std::uint64_t clock = cache.clock();
    cache.removeAll();
    EXPECT_EQ(cache.totalCost(), 0);
    // Emptying the cache leaves the clock where it was, and the next insertion moves it on by
    // exactly one.
    EXPECT_EQ(cache.clock(), clock);
    cache.insert(costing(40), key("d"));
    EXPECT_EQ(cache.clock(), clock + 1);
    // A negative limit is raised to zero.
    EXPECT_EQ(ThumbnailMemoryCache(-5).costLimit(), 0);
}

} // namespace
} // namespace tavlo
