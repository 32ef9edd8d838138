/*
 * Reads an image's shown size and average colour, and makes small decodes, each starting from an
 * ImageSource over the caller's bytes. The colour is found by shrinking the image in two steps,
 * summing the remaining pixels and dividing by their alpha; a step that gives nothing ends the
 * whole operation with nothing.
 */
#include "TavloMediaHelper/ImageInfo.h"

#include "Platform/Imaging/BitmapScaling.h"

#include <algorithm>

namespace tavlo::ImageInfo {
namespace {

constexpr int averagingSide = 16;

SharedBitmap boxed(RGBABitmap bitmap)
{
    return SharedBitmap{std::make_shared<const RGBABitmap>(std::move(bitmap))};
}

struct ChannelSums {
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;
    std::uint64_t alpha = 0;
};

// Adds up the channels of the pixels whose alpha is at least minimumAlpha. Rows are found by
// bytesPerRow, not width times 4, so padding at a row's end is never counted.
ChannelSums sumsOfPixels(const RGBABitmap& bitmap, unsigned minimumAlpha)
{
    ChannelSums sums;
    for (std::int32_t row = 0; row < bitmap.height; ++row) {
        const std::uint8_t* pixel = bitmap.pixels.data() + static_cast<std::size_t>(row) * bitmap.bytesPerRow;
        for (std::int32_t column = 0; column < bitmap.width; ++column, pixel += 4) {
            if (pixel[3] < minimumAlpha)
                continue;
            sums.red += pixel[0];
            sums.green += pixel[1];
            sums.blue += pixel[2];
            sums.alpha += pixel[3];
        }
    }
    return sums;
}

} // namespace

std::optional<ImageSource> imageSource(std::span<const std::uint8_t> data)
{
    return ImageSource::fromBytes(data);
}

PixelSize sourcePixelSize(const ImageSource& source)
{
    const auto width = static_cast<double>(source.storedWidth());
    const auto height = static_cast<double>(source.storedHeight());
    // Only the reported size is exchanged, no pixels move: 4000 by 3000 stored with orientation 6
    // is reported as 3000 by 4000.
    if (source.orientation() >= 5)
        return PixelSize{height, width};
    return PixelSize{width, height};
}

std::optional<SharedBitmap> decodeThumbnail(const ImageSource& source, int maxPixelSize)
{
    std::optional<RGBABitmap> bitmap = source.thumbnail(maxPixelSize < 2 ? 1 : maxPixelSize);
    if (!bitmap)
        return std::nullopt;
    return boxed(std::move(*bitmap));
}

std::optional<PixelSize> pixelSize(std::span<const std::uint8_t> data)
{
    const std::optional<ImageSource> source = imageSource(data);
    if (!source)
        return std::nullopt;
    return sourcePixelSize(*source);
}

std::optional<std::string> dominantColorHex(std::span<const std::uint8_t> data)
{
    const std::optional<ImageSource> source = imageSource(data);
    if (!source)
        return std::nullopt;
    const std::optional<SharedBitmap> thumbnail = decodeThumbnail(*source, 32);
    if (!thumbnail)
        return std::nullopt;
    // Both sides are asked for as 16 whatever the picture's shape, so at most 256 pixels are
    // summed. Distorting the shape does no harm here, since only the average is wanted.
    const std::optional<RGBABitmap> small = scaledBitmap(*thumbnail->image, averagingSide, averagingSide);
    if (!small)
        return std::nullopt;

    // Premultiplied sums divided by the alpha sum: the alpha-weighted average of the real colour.
    ChannelSums sums = sumsOfPixels(*small, 192);
    // No pixel reached 192, as in an evenly faint image, so a second pass takes every pixel with
    // some alpha. If that sum is 0 too, the return below also keeps the division from dividing by
    // zero.
    if (sums.alpha == 0)
        sums = sumsOfPixels(*small, 1);
    if (sums.alpha == 0)
        return std::nullopt;
    // Adding half the divisor rounds to the nearest value: a red sum of 100 over an alpha sum of
    // 200 gives (25500 + 100) / 200 = 128, written as 80. The cap at 255 keeps both digit lookups
    // within the sixteen digits, even if a channel sum exceeds the alpha sum.
    const auto component = [&](std::uint64_t sum) { return std::min<std::uint64_t>(255, (sum * 255 + sums.alpha / 2) / sums.alpha); };
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string hex = "#";
    for (const std::uint64_t value : {component(sums.red), component(sums.green), component(sums.blue)}) {
        hex.push_back(digits[value >> 4]);
        hex.push_back(digits[value & 0xF]);
    }
    return hex;
}

} // namespace tavlo::ImageInfo
