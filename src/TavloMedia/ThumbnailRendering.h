// Turning a clip's content into its three thumbnail variants: `row` for list rows (filling a
// 56-pixel square), `card` for cards (filling a 392 × 256 box) and `preview` (fitting 1600 × 1600).
//
// The source is decoded once, at the largest size any variant needs, through the decoder's own
// downscaling (at most 1600 pixels on the long side, never the full picture); the variants are
// drawn from that one decode and nothing is ever enlarged. A PDF's first page counts as a source
// of four pixels per point. Nothing is written or cached here: a failure leaves no trace.
#pragma once

#include "TavloDomain/CGImageBox.h"
#include "TavloDomain/ThumbnailSize.h"
#include "TavloMedia/PixelSize.h"
#include "TavloMedia/ThumbnailVariants.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tavlo {

// The long side a variant wants for a source of that pixel size (sides below 1 count as 1):
// scale × the source's long side, rounded up, at least 1 and at most the variant's cap (row 256,
// card 1024, preview 1600).
int thumbnailTargetSide(ThumbnailSize size, PixelSize sourceSize);

// The largest of the three target sides.
int thumbnailDecodeSize(PixelSize sourceSize);

// The variants of a decoded image whose targets come from `sourceSize`: each one the image drawn
// smaller when its target is below the image's longer side, else the image itself. Throws
// MediaError.undecodableImage when a variant cannot be drawn.
ThumbnailVariants makeThumbnailVariants(const CGImageBox& image, PixelSize sourceSize);

// The variants of image or PDF bytes of the pasteboard type. Throws MediaError.unsupportedType
// for bytes no decoder reads when the type is unknown or no image type, and
// MediaError.undecodableImage for an image or PDF type whose bytes do not decode (damaged,
// truncated, past the pixel budget).
ThumbnailVariants renderThumbnailVariants(std::span<const std::uint8_t> data, std::string_view typeIdentifier);

} // namespace tavlo
