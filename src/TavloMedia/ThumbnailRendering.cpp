/*
 * Works out how large each variant must be, decodes the content once at the largest of those
 * sizes, and scales the smaller variants down from that bitmap. Both the PDF and the image path
 * end in makeThumbnailVariants, and both pass it the size of the source rather than of the decoded
 * bitmap. The targets therefore come out the same as those the decode size was chosen from.
 */
#include "TavloMedia/ThumbnailRendering.h"

#include "Platform/Imaging/BitmapScaling.h"
#include "TavloDomain/MediaError.h"
#include "TavloDomain/UniformType.h"
#include "TavloMedia/ImageInfo.h"
#include "TavloMedia/PDFPageCounter.h"

#include <algorithm>
#include <cmath>

namespace tavlo {
namespace {

// A PDF page is treated as a picture of this many pixels per point.
constexpr double pdfPixelsPerPoint = 4;

// One variant's rule: its box, whether the picture must fit inside the box or cover it, and the
// longest side allowed.
struct VariantGeometry {
    double fillWidth; // the box the variant fills (row, card) or fits into (preview)
    double fillHeight;
    bool fits;
    int cap;
};

VariantGeometry geometryOf(ThumbnailSize size)
{
    switch (size) {
    case ThumbnailSize::row:
        return {56, 56, false, 256};
    case ThumbnailSize::card:
        return {392, 256, false, 1024};
    case ThumbnailSize::preview:
        return {1600, 1600, true, 1600};
    }
    return {56, 56, false, 256};
}

} // namespace

int thumbnailTargetSide(ThumbnailSize size, PixelSize sourceSize)
{
    const double width = std::max(sourceSize.width, 1.0);
    const double height = std::max(sourceSize.height, 1.0);
    const VariantGeometry geometry = geometryOf(size);
    const double horizontal = geometry.fillWidth / width;
    const double vertical = geometry.fillHeight / height;
    // Covering takes the larger ratio, fitting the smaller, and the limit of 1 prevents enlarging.
    // A 4000 × 3000 source for a row has ratios 0.014 and 0.01867; the larger times 4000 is 74.67,
    // rounded up to 75.
    const double scale = std::min(1.0, geometry.fits ? std::min(horizontal, vertical) : std::max(horizontal, vertical));
    const double target = std::ceil(scale * std::max(width, height));
    if (target < 2)
        return 1;
    // Matters for long, narrow pictures, where covering the box makes the long side huge: 10000 ×
    // 100 for a row scales by 0.56 to 5600 and is cut to 256, so the short side then no longer
    // covers the box.
    if (target > geometry.cap)
        return geometry.cap;
    return static_cast<int>(target);
}

int thumbnailDecodeSize(PixelSize sourceSize)
{
    int largest = 1;
    for (const ThumbnailSize size : thumbnailVariantOrder)
        largest = std::max(largest, thumbnailTargetSide(size, sourceSize));
    return largest;
}

// The image must hold a bitmap, as it is dereferenced unchecked.
ThumbnailVariants makeThumbnailVariants(const CGImageBox& image, PixelSize sourceSize)
{
    const RGBABitmap& bitmap = *image.image;
    ThumbnailVariants variants;
    for (const ThumbnailSize size : thumbnailVariantOrder) {
        const int target = thumbnailTargetSide(size, sourceSize);
        // Compares with the decoded bitmap, not the source. A 4000 × 3000 picture decoded to 1600
        // × 1200 serves as its own preview, sharing the pixels without a copy, while the row
        // target of 75 is drawn anew.
        if (target >= std::max(bitmap.width, bitmap.height)) {
            variants[size] = image;
            continue;
        }
        const auto [width, height] = PDFPageCounter::fittedPixelSize(target, bitmap.width, bitmap.height);
        std::optional<RGBABitmap> drawn = scaledBitmap(bitmap, width, height);
        if (!drawn)
            throw MediaError(MediaError::Case::undecodableImage);
        variants[size] = CGImageBox{std::make_shared<const RGBABitmap>(std::move(*drawn))};
    }
    return variants;
}

ThumbnailVariants renderThumbnailVariants(std::span<const std::uint8_t> data, std::string_view typeIdentifier)
{
    if (conformsTo(typeIdentifier, UniformType::pdf)) {
        const std::optional<PDFPage> page = PDFPageCounter::firstPage(data);
        if (!page)
            throw MediaError(MediaError::Case::undecodableImage);
        const PixelSize display = PDFPageCounter::displaySize(*page);
        // A page of 612 × 792 points counts as 2448 × 3168 pixels, so its preview reaches 1600.
        // Counted at one pixel per point, the ban on enlarging would hold it at 792.
        const PixelSize source{pdfPixelsPerPoint * display.width, pdfPixelsPerPoint * display.height};
        const std::optional<CGImageBox> image = PDFPageCounter::render(*page, thumbnailDecodeSize(source));
        if (!image)
            throw MediaError(MediaError::Case::undecodableImage);
        return makeThumbnailVariants(*image, source);
    }

    const std::optional<ImageSource> source = ImageInfo::imageSource(data);
    if (!source) {
        // The declared type has no say in whether image bytes are tried; it only chooses which
        // error describes the failure.
        throw MediaError(conformsTo(typeIdentifier, UniformType::image) ? MediaError::Case::undecodableImage
                                                                        : MediaError::Case::unsupportedType);
    }
    const PixelSize size = ImageInfo::sourcePixelSize(*source);
    const std::optional<CGImageBox> decoded = ImageInfo::decodeThumbnail(*source, thumbnailDecodeSize(size));
    if (!decoded)
        throw MediaError(MediaError::Case::undecodableImage);
    return makeThumbnailVariants(*decoded, size);
}

} // namespace tavlo
