// Facts of image data, read without keeping anything: whether it decodes, its pixel size the way
// it is shown, a downscaled decode of it and its average colour.
//
// Every operation here is a pure function of its arguments, may run on any thread, and gives
// nothing (never an error) when a fact cannot be had: the callers decide what that means. The
// decoders sniff the content, so no type identifier is needed to read it; only PNG, JPEG, GIF,
// TIFF, WebP and HEIF are read, and a picture larger than the pixel budget is never decoded
// (ImageSource).
#pragma once

#include "Platform/Imaging/ImageSource.h"
#include "TavloDomain/SharedBitmap.h"
#include "TavloMediaHelper/PixelSize.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tavlo::ImageInfo {

// A source over the bytes, which must outlive it; none when the bytes hold no image.
std::optional<ImageSource> imageSource(std::span<const std::uint8_t> data);

// The first image's size in display orientation: width and height exchanged for the EXIF
// orientations that turn the picture by a quarter (5 to 8).
PixelSize sourcePixelSize(const ImageSource& source);

// The first image, upright, its longer side at most `maxPixelSize` (values below 2 count as 1);
// never enlarged.
std::optional<SharedBitmap> decodeThumbnail(const ImageSource& source, int maxPixelSize);

// sourcePixelSize of the bytes' source; none when they hold no image.
std::optional<PixelSize> pixelSize(std::span<const std::uint8_t> data);

// The average colour of the image as "#RRGGBB" (upper-case hexadecimal), weighted by alpha over
// its clearly visible pixels (alpha of at least 192), or over every pixel that is not fully
// transparent when none is; none for a fully transparent image or no image at all.
std::optional<std::string> dominantColorHex(std::span<const std::uint8_t> data);

} // namespace tavlo::ImageInfo
