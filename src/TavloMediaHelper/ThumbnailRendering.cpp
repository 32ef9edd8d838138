/*
 * Computes a target side for each variant from the source's size, decodes or draws once at the
 * largest of them, and scales that one bitmap down for the smaller variants. The source size
 * travels along with the bitmap because the targets must come from the original proportions and
 * size, not from the already reduced decode.
 */
#include "TavloMediaHelper/ThumbnailRendering.h"

#include "Platform/Imaging/BitmapScaling.h"
#include "TavloMediaHelper/ImageInfo.h"
#include "TavloMediaHelper/MediaWorkError.h"
#include "TavloMediaHelper/PDFPageCounter.h"

#include <algorithm>
#include <cmath>

namespace tavlo {
namespace {

// A PDF page is treated as a picture of this many pixels per point.
constexpr double pdfPixelsPerPoint = 4;

struct VariantGeometry {
    double fillWidth; // the box the variant fills (row, card) or fits into (preview)
    double fillHeight;
    // True takes the smaller of the two side scales, so the whole picture lies inside the box;
    // false takes the larger, so the picture covers it.
    bool fits;
};

VariantGeometry geometryOf(ThumbnailSize size)
{
    switch (size) {
    case ThumbnailSize::row:
        return {56, 56, false};
    case ThumbnailSize::card:
        return {392, 256, false};
    case ThumbnailSize::preview:
        return {1600, 1600, true};
    }
    return {56, 56, false};
}

} // namespace

int thumbnailTargetSide(ThumbnailSize size, PixelSize sourceSize)
{
    const double width = std::max(sourceSize.width, 1.0);
    const double height = std::max(sourceSize.height, 1.0);
    const VariantGeometry geometry = geometryOf(size);
    const double horizontal = geometry.fillWidth / width;
    const double vertical = geometry.fillHeight / height;
    // A 4000 × 3000 source gives row scales of 0.014 and 0.0187; the larger makes a long side of
    // 74.67, rounded up to 75, which leaves the short side at 56. The limit of 1.0 keeps small
    // sources at their own size.
    const double scale = std::min(1.0, geometry.fits ? std::min(horizontal, vertical) : std::max(horizontal, vertical));
    const double target = std::ceil(scale * std::max(width, height));
    if (target < 2)
        return 1;
    // The cap matters for long, narrow sources: 10000 × 100 would need a row of 5600 pixels to
    // fill the square and gets 256. Comparing before the cast also keeps large values out of the
    // int conversion.
    if (target > thumbnailVariantCap(size))
        return thumbnailVariantCap(size);
    return static_cast<int>(target);
}

int thumbnailDecodeSize(PixelSize sourceSize)
{
    int largest = 1;
    for (const ThumbnailSize size : thumbnailVariantOrder)
        largest = std::max(largest, thumbnailTargetSide(size, sourceSize));
    return largest;
}

// The image must hold a bitmap, as it is read without a check.
ThumbnailVariants makeThumbnailVariants(const SharedBitmap& image, PixelSize sourceSize)
{
    const RGBABitmap& bitmap = *image.image;
    ThumbnailVariants variants;
    for (const ThumbnailSize size : thumbnailVariantOrder) {
        const int target = thumbnailTargetSide(size, sourceSize);
        // Compared with the decoded bitmap, not the source. A 40 × 40 picture has the target 40
        // for all three variants, so they all take the image as it is, without a new drawing.
        if (target >= std::max(bitmap.width, bitmap.height)) {
            variants[size] = image;
            continue;
        }
        const auto [width, height] = PDFPageCounter::fittedPixelSize(target, bitmap.width, bitmap.height);
        std::optional<RGBABitmap> drawn = scaledBitmap(bitmap, width, height);
        if (!drawn)
            throw MediaWorkError(MediaFailure::undecodableImage);
        variants[size] = SharedBitmap{std::make_shared<const RGBABitmap>(std::move(*drawn))};
    }
    return variants;
}

ThumbnailVariants renderThumbnailVariants(std::span<const std::uint8_t> data, DeclaredContent declared)
{
    if (declared == DeclaredContent::pdf) {
        const std::optional<PDFPage> page = PDFPageCounter::firstPage(data);
        if (!page)
            throw MediaWorkError(MediaFailure::undecodableImage);
        const PixelSize display = PDFPageCounter::displaySize(*page);
        // A page of 100 × 100 points counts as 400 × 400 and is drawn at 400 pixels, not at the
        // preview's 1600.
        const PixelSize source{pdfPixelsPerPoint * display.width, pdfPixelsPerPoint * display.height};
        const std::optional<SharedBitmap> image = PDFPageCounter::render(*page, thumbnailDecodeSize(source));
        if (!image)
            throw MediaWorkError(MediaFailure::undecodableImage);
        return makeThumbnailVariants(*image, source);
    }

    const std::optional<ImageSource> source = ImageInfo::imageSource(data);
    if (!source) {
        // The declared type only chooses the error here. Bytes declared as neither image nor PDF
        // still get variants when a decoder reads them.
        throw MediaWorkError(declared == DeclaredContent::image ? MediaFailure::undecodableImage : MediaFailure::unsupportedType);
    }
    const PixelSize size = ImageInfo::sourcePixelSize(*source);
    const std::optional<SharedBitmap> decoded = ImageInfo::decodeThumbnail(*source, thumbnailDecodeSize(size));
    if (!decoded)
        throw MediaWorkError(MediaFailure::undecodableImage);
    return makeThumbnailVariants(*decoded, size);
}

} // namespace tavlo
