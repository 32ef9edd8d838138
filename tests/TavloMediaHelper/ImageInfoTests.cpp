// Facts of image data: what decodes, the size as shown, upright decoding, the pixel budget and the
// average colour.
#include "MediaFixtures/MediaFixtures.h"
#include "TavloMediaHelper/ImageInfo.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace testing;

// The sizes are compared and not the pixels, so the lossy formats can share one expectation with
// the lossless ones.
TEST(ImageInfo, ReadsTheAllowedFormatsAndNothingElse)
{
    const RGBABitmap picture = solidBitmap(40, 30, Colour{10, 200, 30});
    for (const std::string_view suffix : {".png", ".jpg", ".gif", ".tif", ".webp", ".heic"}) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(ImageInfo::pixelSize(encoded(picture, suffix)), (PixelSize{40, 30}));
    }
    // Formats only blocked loaders read, and bytes that are no picture at all.
    const std::string text = "just some text, not a picture";
    // BMP and PPM hold real pictures here, so they are refused for their format and not for
    // damage. An empty buffer takes the same path as plain text: an empty optional, not an
    // exception. Both entry points are asked because pixelSize takes raw bytes and has to refuse
    // them by itself.
    for (const Bytes& refused : {encoded(picture, ".bmp"), encoded(picture, ".ppm"), Bytes(text.begin(), text.end()), Bytes{}}) {
        EXPECT_FALSE(ImageInfo::imageSource(refused).has_value());
        EXPECT_FALSE(ImageInfo::pixelSize(refused).has_value());
    }
}

TEST(ImageInfo, SizeFollowsTheOrientationThatTurnsByAQuarter)
{
    // The sides differ, so a swap of width and height shows in the result. Orientations 6 and 8
    // turn by a quarter and give 3000 × 4000; 3 turns half way and keeps 4000 × 3000.
    const Bytes photo = markedPicture(4000, 3000, ".jpg");
    const struct {
        int orientation;
        PixelSize expected;
    } cases[] = {{1, {4000, 3000}}, {3, {4000, 3000}}, {6, {3000, 4000}}, {8, {3000, 4000}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.orientation);
        EXPECT_EQ(ImageInfo::pixelSize(withOrientation(photo, each.orientation)), each.expected);
    }
}

TEST(ImageInfo, DecodesUprightAndWithinTheRequestedSize)
{
    // The limit of 100 applies to the longer side after turning. Orientation 1 scales 400 × 300 by
    // 100/400 to 100 × 75; orientation 6 makes it 300 × 400 first and so 75 × 100.
    const Bytes photo = markedPicture(400, 300, ".jpg");
    const struct {
        int orientation;
        int width;
        int height;
        Corner mark;
    } cases[] = {
        {1, 100, 75, Corner::topLeft},
        {3, 100, 75, Corner::bottomRight}, // turned half way
        {6, 75, 100, Corner::topRight}, // turned a quarter clockwise
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.orientation);
        const Bytes tagged = withOrientation(photo, each.orientation);
        const std::optional<ImageSource> source = ImageInfo::imageSource(tagged);
        // ASSERT leaves the test here, before the empty optional would be dereferenced below.
        ASSERT_TRUE(source);
        const std::optional<SharedBitmap> decoded = ImageInfo::decodeThumbnail(*source, 100);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->image->width, each.width);
        EXPECT_EQ(decoded->image->height, each.height);
        // Orientations 1 and 3 give the same size, so only the marked corner tells a half turn
        // from none.
        EXPECT_EQ(darkCorner(*decoded->image), each.mark);
    }
}

TEST(ImageInfo, NeverEnlarges)
{
    // The limit of 1600 is far above the 50 × 20 source, so scaling up to it would give 1600 ×
    // 640. The limit is a ceiling, not a target.
    const Bytes icon = encoded(solidBitmap(50, 20, Colour{1, 2, 3}), ".png");
    const std::optional<ImageSource> source = ImageInfo::imageSource(icon);
    ASSERT_TRUE(source);
    const std::optional<SharedBitmap> decoded = ImageInfo::decodeThumbnail(*source, 1600);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->image->width, 50);
    EXPECT_EQ(decoded->image->height, 20);
}

TEST(ImageInfo, AHeaderPastThePixelBudgetIsReadButNeverDecoded)
{
    // The claim is 900 million pixels, about 3.6 GB at four bytes each. The size may be read from
    // the header, but the budget looks at the source and not at the requested size, so even a
    // thumbnail of 100 pixels is refused.
    const Bytes bomb = pngHeaderClaiming(30'000, 30'000);
    const std::optional<ImageSource> source = ImageInfo::imageSource(bomb);
    ASSERT_TRUE(source);
    EXPECT_EQ(ImageInfo::sourcePixelSize(*source), (PixelSize{30'000, 30'000}));
    EXPECT_FALSE(source->fitsPixelBudget());
    EXPECT_FALSE(ImageInfo::decodeThumbnail(*source, 100).has_value());
    EXPECT_FALSE(ImageInfo::dominantColorHex(bomb).has_value());
}

TEST(ImageInfo, TruncatedPicturesDoNotDecode)
{
    for (const std::string_view suffix : {".png", ".jpg"}) {
        SCOPED_TRACE(suffix);
        // Noise compresses badly, so pixel data makes up most of the file. A picture that decodes
        // only in part must give nothing, not a half-filled thumbnail.
        const Bytes cut = truncated(noisePicture(600, 400, suffix));
        const std::optional<ImageSource> source = ImageInfo::imageSource(cut);
        ASSERT_TRUE(source); // the header is whole
        EXPECT_FALSE(ImageInfo::decodeThumbnail(*source, 300).has_value());
    }
}

TEST(ImageInfo, AverageColourIsWeightedByAlpha)
{
    // A pixel takes four bytes, so byte 64 of a row is pixel 16, the middle of 32, and the 64
    // bytes cleared from there are the other 16 pixels. They become transparent black; a plain
    // mean would halve the red to about 127.
    RGBABitmap halfAndHalf = solidBitmap(32, 32, Colour{255, 0, 0});
    // The right half fully transparent: it must not darken the average.
    for (int row = 0; row < 32; ++row)
        std::fill_n(halfAndHalf.pixels.begin() + row * halfAndHalf.bytesPerRow + 64, 64, std::uint8_t{0});
    // Each colour counts by its alpha, and the sum is divided by the total alpha: blue at alpha
    // 128 gives 255 × 128 / 128 = 255, hence #0000FF. With alpha 0 everywhere the total is zero
    // and there is no average, so the answer is nullopt and not white. The grey-blue has three
    // different channels, which would expose a swapped order.
    const struct {
        const char* name;
        Bytes png;
        std::optional<std::string> expected;
    } cases[] = {
        {"opaque red", encoded(solidBitmap(20, 20, Colour{255, 0, 0}), ".png"), "#FF0000"},
        {"opaque grey-blue", encoded(solidBitmap(20, 20, Colour{0x12, 0x34, 0x56}), ".png"), "#123456"},
        {"half transparent everywhere", encoded(solidBitmap(20, 20, Colour{0, 0, 255, 128}), ".png"), "#0000FF"},
        {"half red, half clear", encoded(halfAndHalf, ".png"), "#FF0000"},
        {"fully transparent", encoded(solidBitmap(20, 20, Colour{255, 255, 255, 0}), ".png"), std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(ImageInfo::dominantColorHex(each.png), each.expected);
    }
}

} // namespace
} // namespace tavlo
