// The previews' environment values with their defaults, card densities and the card metrics that
// every card lays itself out by.
#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/EnvironmentValues.h"
#include "TavloPreviews/PreviewStyle.h"
#include "DomainFakes/SampleSummaries.h"
#include "TestSupport/PendingTask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

namespace tavlo {
namespace {

namespace previewEnv = previews::env;

TEST(PreviewEnvironmentTests, AViewTreeWithNothingWrittenReadsTheDefaults)
{
    const ui::EnvironmentValues values;
    EXPECT_TRUE(values[previewEnv::clipPreviewMatchTerms].empty());
    EXPECT_FALSE(values[previewEnv::clipPreviewRevealsSensitive]);
    EXPECT_FALSE(values[previewEnv::clipPreviewRendersStatically]);
    // Loaders compare by identity, so this holds only if none() hands out the same loader each
    // time.
    EXPECT_EQ(values[previewEnv::clipThumbnailLoader], ClipThumbnailLoader::none());
    EXPECT_EQ(values[previewEnv::clipPreviewCardSize], std::nullopt);
    EXPECT_EQ(values[previewEnv::clipPreviewDensity], ClipCardDensity::comfortable);
    EXPECT_EQ(values[previewEnv::clipPreviewNow], std::nullopt);
    // With no cache written the views use the shared one. PreviewTree writes its own cache, which
    // keeps what one test asks for out of another.
    EXPECT_EQ(values[previewEnv::clipPreviewCache], ClipPreviewCache::shared());

    // Each with() gives a new set of values and leaves the one it is called on as it was; the last
    // check below reads the old set again to prove it.
    const ui::EnvironmentValues written =
        values.with(previewEnv::clipPreviewNow, Timestamp(1'000)).with(previewEnv::clipPreviewDensity, ClipCardDensity::gallery);
    EXPECT_EQ(written[previewEnv::clipPreviewNow], Timestamp(1'000));
    EXPECT_EQ(written[previewEnv::clipPreviewDensity], ClipCardDensity::gallery);
    EXPECT_EQ(values[previewEnv::clipPreviewDensity], ClipCardDensity::comfortable);
}

TEST(PreviewEnvironmentTests, TheDefaultLoaderHasNoThumbnailAndLoadersCompareByIdentity)
{
    ManualExecutor executor;
    ClipSummary summary = testing::summary(1, "photo");
    // The summary has a thumbnail key, so the missing picture comes from the loader and not from a
    // clip without a thumbnail.
    summary.thumbnailKey = "ab12";
    EXPECT_EQ(testing::runToEnd(executor, ClipThumbnailLoader::none().load(summary, ThumbnailSize::row)), std::nullopt);

    // Both loaders below are built from this one function, so nothing but their identity can tell
    // them apart.
    const ClipThumbnailLoader::Load load = [](ClipSummary, ThumbnailSize) { return testing::ready(std::optional<SharedBitmap>()); };
    const ClipThumbnailLoader loader(load);
    const ClipThumbnailLoader copy = loader;
    // A copy keeps the identity of the loader it was made from, while a second loader made from
    // the same function gets a new one.
    EXPECT_EQ(copy, loader);
    EXPECT_NE(ClipThumbnailLoader(load), loader);
}

TEST(PreviewEnvironmentTests, DensitiesReadOnlyTheirExactRawText)
{
    // Reading is case-sensitive and has no fallback: an unknown or empty text gives no value, and
    // it is left to the caller to choose a default.
    const std::vector<std::pair<std::string, std::optional<ClipCardDensity>>> cases{
        {"compact", ClipCardDensity::compact},
        {"comfortable", ClipCardDensity::comfortable},
        {"gallery", ClipCardDensity::gallery},
        {"Gallery", std::nullopt},
        {"regular", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, density] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(fromRawValue<ClipCardDensity>(text), density);
    }
    EXPECT_EQ(card(ClipCardDensity::compact), TavloLayout::Card::compact);
    EXPECT_EQ(card(ClipCardDensity::gallery), TavloLayout::Card::gallery);
    EXPECT_EQ(cardSize(ClipCardDensity::compact, TavloTextScale::medium), (ui::Size{176, 64}));
    // Both sides follow the text scale and end on whole points: 162 of 176 and 59 of 64 are each
    // about 0.92.
    EXPECT_EQ(cardSize(ClipCardDensity::compact, TavloTextScale::small), (ui::Size{162, 59}));
}

TEST(CardMetricsTests, SizesFollowTheDensityAndTheTextScale)
{
    struct Case {
        TavloTextScale scale;
        ui::Size compact;
        ui::Size comfortable;
    };
    // Width and height grow by the same factor within a row, up to rounding: at the largest scale
    // 257 of 176 and 187 of 128 are both about 1.46.
    const std::vector<Case> cases{
        {TavloTextScale::small, {162, 59}, {191, 118}},   {TavloTextScale::medium, {176, 64}, {208, 128}},
        {TavloTextScale::large, {202, 74}, {239, 147}},   {TavloTextScale::extraLarge, {231, 84}, {272, 168}},
        {TavloTextScale::largest, {257, 93}, {304, 187}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(rawValue(item.scale));
        const CardMetrics compact(ClipCardDensity::compact, item.scale, std::nullopt);
        EXPECT_EQ(compact.size, item.compact);
        EXPECT_TRUE(compact.isCompact);
        // Gallery has the same size as comfortable at each scale, so one column of the table
        // serves both.
        for (const ClipCardDensity density : {ClipCardDensity::comfortable, ClipCardDensity::gallery}) {
            const CardMetrics metrics(density, item.scale, std::nullopt);
            EXPECT_EQ(metrics.size, item.comfortable);
            EXPECT_FALSE(metrics.isCompact);
            // Just below the scaled comfortable body height is compact; at it, not.
            const double threshold = item.comfortable.height;
            // The width of 100 is the same on both sides of the threshold, which shows that only
            // the height decides.
            EXPECT_TRUE(CardMetrics(density, item.scale, ui::Size{100, threshold - 0.5}).isCompact);
            EXPECT_FALSE(CardMetrics(density, item.scale, ui::Size{100, threshold}).isCompact);
        }
    }
}

TEST(CardMetricsTests, AnOverrideIsTakenAsGivenAndDecidesCompactness)
{
    struct Case {
        std::string name;
        ClipCardDensity density;
        ui::Size override_;
        bool isCompact;
        double textInset;
    };
    // Compactness comes from the density or from a height below 128 at medium scale, so a compact
    // card stays compact at 400 by 400. A height that is not a number fails the less-than
    // comparison and leaves the card regular. Compact cards inset their text by 10, the others by
    // 12.
    const std::vector<Case> cases{
        {"peek strip tile", ClipCardDensity::comfortable, {116, 64}, true, 10},
        {"just below the threshold", ClipCardDensity::gallery, {208, 127.5}, true, 10},
        {"at the threshold", ClipCardDensity::comfortable, {208, 128}, false, 12},
        {"not a number", ClipCardDensity::comfortable, {208, std::nan("")}, false, 12},
        {"compact density, tall", ClipCardDensity::compact, {400, 400}, true, 10},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const CardMetrics metrics(item.density, TavloTextScale::medium, item.override_);
        // Only the width is compared: a NaN height is not equal even to itself, so comparing whole
        // sizes would fail in that case.
        EXPECT_EQ(metrics.size.width, item.override_.width);
        EXPECT_EQ(metrics.isCompact, item.isCompact);
        EXPECT_EQ(metrics.preset().textInset, item.textInset);
    }
}

TEST(CardMetricsTests, EqualMetricsHashAlike)
{
    const CardMetrics one(ClipCardDensity::comfortable, TavloTextScale::medium, std::nullopt);
    // The override spells out the size that comfortable has at medium scale anyway. Equality and
    // hash look at the resulting values, so it makes no difference whether a size was given or
    // worked out.
    const CardMetrics same(ClipCardDensity::comfortable, TavloTextScale::medium, ui::Size{208, 128});
    const CardMetrics gallery(ClipCardDensity::gallery, TavloTextScale::medium, std::nullopt);
    EXPECT_EQ(one, same);
    EXPECT_EQ(std::hash<CardMetrics>{}(one), std::hash<CardMetrics>{}(same));
    // Both have the size 208 by 128, so it is the density that keeps them apart.
    EXPECT_NE(one, gallery);
    // Row is listed twice and kept once, so four entries make three styles.
    const std::unordered_set<PreviewStyle> styles{PreviewStyle::row, PreviewStyle::card, PreviewStyle::detail, PreviewStyle::row};
    EXPECT_EQ(styles.size(), 3u);
}

} // namespace
} // namespace tavlo
