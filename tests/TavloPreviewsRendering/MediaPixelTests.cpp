// Thumbnails and the card's media frame at 2x, at single pixels: a cached bitmap's centre pixel in
// its own colour, fitted with the background left beside it, a translucent one over the
// checkerboard; the media frame's inset, rounded corner and card line around content that fills it.
#include "UITestSupport/Rendering.h"

#include "DomainFakes/SampleSummaries.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/MediaBody.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/ThumbnailImage.h"

#include "Platform/UI/Drawing/Shape.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tavlo {
namespace {

using testing::PixelNear;
using ui::PixelColor;

constexpr PixelColor background{255, 255, 255, 255};

// A bitmap of one colour, premultiplied by `alpha`.
SharedBitmap flatBitmap(int width, int height, PixelColor colour, std::uint8_t alpha)
{
    std::vector<std::uint8_t> pixels;
    for (int index = 0; index < width * height; ++index)
        for (int channel : {colour.red * alpha / 255, colour.green * alpha / 255, colour.blue * alpha / 255, int(alpha)})
            pixels.push_back(static_cast<std::uint8_t>(channel));
    return {std::make_shared<const RGBABitmap>(RGBABitmap{width, height, static_cast<std::size_t>(width) * 4, std::move(pixels)})};
}

// The clip's thumbnail of 80 x 40 points from a cache that holds `image`, at 2x on white.
ui::RasterImage cachedThumbnail(const SharedBitmap& image)
{
    const std::shared_ptr<ClipPreviewCache> cache = ClipPreviewCache::make(8, 8);
    ClipSummary clip = testing::summary(1);
    clip.thumbnailKey = "thumbnail";
    cache->storeThumbnail(image, {"thumbnail", ThumbnailSize::card});
    const ui::View view =
        ui::View(ThumbnailImage{clip, ThumbnailSize::card, ui::ImageSizing::fit, ui::Rectangle().fill(ui::Color{1, 0, 0, 1})})
            .frame(ui::FixedFrame{80, 40})
            .environment(previews::env::clipPreviewCache, cache);
    return testing::renderView(view, {80, 40}, {.scale = 2, .background = testing::white});
}

TEST(MediaPixels, AThumbnailShowsTheBitmapFittedAndATranslucentOneOverTheCheckerboard)
{
    constexpr PixelColor blue{40, 120, 200, 255};
    const ui::RasterImage opaque = cachedThumbnail(flatBitmap(64, 64, blue, 255));
    EXPECT_THAT(opaque.pixel(80, 40), PixelNear(blue, 1)) << "the centre";
    // A square fitted into 80 x 40 points is 40 points wide, from 20 to 60: the background beside it.
    EXPECT_THAT(opaque.pixel(41, 40), PixelNear(blue, 1));
    EXPECT_THAT(opaque.pixel(38, 40), PixelNear(background, 0));
    EXPECT_THAT(opaque.pixel(121, 40), PixelNear(background, 0));
    // Two squares of the checkerboard (8 points) under the image, the first light and the second dark:
    // the same under an opaque image, different under a translucent one.
    EXPECT_EQ(opaque.pixel(44, 4), opaque.pixel(60, 4));
    const ui::RasterImage translucent = cachedThumbnail(flatBitmap(64, 64, blue, 128));
    EXPECT_NE(translucent.pixel(44, 4), translucent.pixel(60, 4));
    EXPECT_NE(translucent.pixel(80, 40), background);
}

TEST(MediaPixels, TheMediaFrameInsetsRoundsAndOutlinesItsContent)
{
    constexpr PixelColor red{255, 0, 0, 255};
    // A compact card of 100 x 60 points: content from 6 to 94 points, radius 8.
    const CardMetrics metrics(ClipCardDensity::compact, TavloTextScale::medium, ui::Size{100, 60});
    const ui::View media = ui::View(ui::Rectangle().fill(ui::Color{1, 0, 0, 1})).modifier(MediaBody{metrics});
    const ui::RasterImage image = testing::renderView(media, {100, 60}, {.scale = 2, .background = testing::white});
    EXPECT_THAT(image.pixel(100, 60), PixelNear(red, 0)) << "the centre";
    EXPECT_THAT(image.pixel(5, 60), PixelNear(background, 0)) << "the leading inset";
    EXPECT_THAT(image.pixel(194, 60), PixelNear(background, 0)) << "the trailing inset";
    EXPECT_THAT(image.pixel(13, 1), PixelNear(background, 0)) << "outside the rounded corner";
    EXPECT_THAT(image.pixel(100, 2), PixelNear(red, 0)) << "inside the line";
    // The card line, black at 6 %, over the content's top row at the hairline of one device pixel.
    const PixelColor line = image.pixel(100, 0);
    EXPECT_LT(line.red, 252);
    EXPECT_GT(line.red, 235);
    EXPECT_THAT(line, PixelNear(PixelColor{line.red, 0, 0, 255}, 0));
}

} // namespace
} // namespace tavlo
