// Thumbnails on a manual executor with a loader that records its calls: a cache hit shows in the
// first frame without a load, one load per key, a changed key shows the new clip's image (never the
// previous one's), no key or no image keeps the placeholder, and the checkerboard only under
// translucent images.
#include "Platform/UI/LayoutTesting.h"

#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/ClipThumbnailLoader.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/ThumbnailImage.h"
#include "DomainFakes/SampleSummaries.h"

#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {
namespace {

SharedBitmap bitmap(std::uint8_t alpha)
{
    return {std::make_shared<const RGBABitmap>(RGBABitmap{2, 2, 8, std::vector<std::uint8_t>(16, alpha)})};
}

ClipSummary withThumbnail(std::uint32_t number, std::optional<std::string> key)
{
    ClipSummary result = testing::summary(number);
    result.thumbnailKey = std::move(key);
    return result;
}

struct ThumbnailFixture {
    static inline const ui::FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    std::shared_ptr<ClipPreviewCache> cache = ClipPreviewCache::make(8, 8);
    std::map<std::string, SharedBitmap> images; // what the loader answers, by thumbnail key
    std::vector<std::string> loads; // the keys it was asked for, in order
    ClipThumbnailLoader loader{
        [this](ClipSummary summary, ThumbnailSize) -> Task<std::optional<SharedBitmap>> { return answer(this, *summary.thumbnailKey); }};
    std::unique_ptr<ui::ViewTree> tree;

    // Tasks still queued end with the tree, not with the executor.
    ~ThumbnailFixture()
    {
        tree.reset();
        executor.runUntilIdle();
    }

    static Task<std::optional<SharedBitmap>> answer(ThumbnailFixture* fixture, std::string key)
    {
        fixture->loads.push_back(key);
        const auto found = fixture->images.find(key);
        co_return found == fixture->images.end() ? std::nullopt : std::optional<SharedBitmap>(found->second);
    }

    static ui::View view(const ClipSummary& summary)
    {
        return ThumbnailImage{summary, ThumbnailSize::card, ui::ImageSizing::fit, ui::Text("placeholder")};
    }

    void show(const ClipSummary& summary)
    {
        const ui::EnvironmentValues environment =
            ui::EnvironmentValues().with(previews::env::clipPreviewCache, cache).with(previews::env::clipThumbnailLoader, loader);
        if (tree)
            tree->setRoot(view(summary));
        else
            tree = std::make_unique<ui::ViewTree>(view(summary), executor, measurer, environment);
        tree->layout({100, 100});
    }

    // The bitmap drawn now, or none while the placeholder shows.
    const RGBABitmap* shownBitmap()
    {
        tree->layout({100, 100});
        const ui::DisplayList list = tree->displayList();
        const std::vector<const ui::ImageItem*> items = list.all<ui::ImageItem>();
        if (items.empty()) {
            EXPECT_EQ(list.all<ui::TextItem>().size(), 1U) << "the placeholder shows";
            return nullptr;
        }
        EXPECT_EQ(items.size(), 1U);
        return items.front()->image.bitmap();
    }

    void settle() { executor.runUntilIdle(); }
};

TEST(ThumbnailImage, ACachedThumbnailShowsInTheFirstFrameWithoutALoad)
{
    ThumbnailFixture fixture;
    const SharedBitmap cached = bitmap(0xff);
    fixture.cache->storeThumbnail(cached, {"a", ThumbnailSize::card});
    fixture.show(withThumbnail(1, "a"));
    EXPECT_EQ(fixture.shownBitmap(), cached.image.get());
    fixture.settle();
    EXPECT_TRUE(fixture.loads.empty());
}

TEST(ThumbnailImage, LoadsOncePerKeyAndStoresWhatItGot)
{
    ThumbnailFixture fixture;
    fixture.images.emplace("a", bitmap(0xff));
    fixture.show(withThumbnail(1, "a"));
    EXPECT_EQ(fixture.shownBitmap(), nullptr);
    fixture.settle();
    EXPECT_EQ(fixture.shownBitmap(), fixture.images.at("a").image.get());
    fixture.show(withThumbnail(1, "a"));
    fixture.settle();
    EXPECT_EQ(fixture.loads, std::vector<std::string>{"a"});
    ASSERT_TRUE(fixture.cache->thumbnail({"a", ThumbnailSize::card}));
    EXPECT_EQ(fixture.cache->thumbnail({"a", ThumbnailSize::card})->image.image, fixture.images.at("a").image);
}

TEST(ThumbnailImage, AChangedKeyShowsTheNewClipsImageNeverThePreviousOnes)
{
    ThumbnailFixture fixture;
    fixture.images.emplace("a", bitmap(0xff));
    fixture.images.emplace("b", bitmap(0xff));
    fixture.show(withThumbnail(1, "a"));
    fixture.settle();
    ASSERT_EQ(fixture.shownBitmap(), fixture.images.at("a").image.get());

    fixture.show(withThumbnail(2, "b"));
    EXPECT_EQ(fixture.shownBitmap(), nullptr) << "the previous clip's picture is gone at once";
    fixture.settle();
    EXPECT_EQ(fixture.shownBitmap(), fixture.images.at("b").image.get());

    // Back to the first clip: its image comes from the cache, without a second load.
    fixture.show(withThumbnail(1, "a"));
    EXPECT_EQ(fixture.shownBitmap(), fixture.images.at("a").image.get());
    fixture.settle();
    EXPECT_EQ(fixture.loads, (std::vector<std::string>{"a", "b"}));
}

TEST(ThumbnailImage, NoKeyOrNoImageKeepsThePlaceholder)
{
    ThumbnailFixture fixture;
    fixture.show(withThumbnail(1, std::nullopt));
    fixture.settle();
    EXPECT_EQ(fixture.shownBitmap(), nullptr);
    EXPECT_TRUE(fixture.loads.empty()) << "no key, no load";

    fixture.show(withThumbnail(2, "missing"));
    fixture.settle();
    EXPECT_EQ(fixture.shownBitmap(), nullptr);
    EXPECT_EQ(fixture.loads, std::vector<std::string>{"missing"});
    EXPECT_FALSE(fixture.cache->thumbnail({"missing", ThumbnailSize::card}));
}

TEST(ThumbnailImage, OnlyTranslucentImagesLieOnTheCheckerboard)
{
    for (const bool fromCache : {true, false}) {
        for (const std::uint8_t alpha : {std::uint8_t{0xff}, std::uint8_t{0x80}}) {
            SCOPED_TRACE(::testing::Message() << "alpha " << int(alpha) << (fromCache ? " cached" : " loaded"));
            ThumbnailFixture fixture;
            if (fromCache)
                fixture.cache->storeThumbnail(bitmap(alpha), {"a", ThumbnailSize::card});
            else
                fixture.images.emplace("a", bitmap(alpha));
            fixture.show(withThumbnail(1, "a"));
            fixture.settle();
            fixture.tree->layout({100, 100});
            // The checkerboard paints its two tones as fills; the image alone paints none.
            EXPECT_EQ(fixture.tree->displayList().all<ui::FillItem>().empty(), alpha == 0xff);
            EXPECT_EQ(fixture.cache->thumbnail({"a", ThumbnailSize::card})->hasTranslucentPixels, alpha != 0xff);
        }
    }
}

} // namespace
} // namespace tavlo
