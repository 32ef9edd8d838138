// Turning a clip's content into its three thumbnail variants: `row` for list rows (filling a
// 56-pixel square), `card` for cards (filling a 392 × 256 box) and `preview` (fitting 1600 × 1600).
//
// The source is decoded once, at the largest size any variant needs, through the decoder's own
// downscaling (at most 1600 pixels on the long side, never the full picture); the variants are
// drawn from that one decode and nothing is ever enlarged. A PDF's first page counts as a source
// of four pixels per point. Nothing is written or cached here: a failure leaves no trace.
#pragma once

#include "Platform/MediaProtocol/MediaRequest.h"
#include "TavloDomain/SharedBitmap.h"
#include "TavloDomain/ThumbnailSize.h"
#include "TavloMediaHelper/PixelSize.h"
#include "TavloMediaHelper/ThumbnailVariants.h"

#include <cstdint>
#include <span>

namespace tavlo {

// Lossy quality of the stored thumbnail files (HEIC), 0 to 100.
inline constexpr int thumbnailFileQuality = 80;

// The long side a variant wants for a source of that pixel size (sides below 1 count as 1):
// scale × the source's long side, rounded up, at least 1 and at most the variant's cap (row 256,
// card 1024, preview 1600).
int thumbnailTargetSide(ThumbnailSize size, PixelSize sourceSize);

// The largest of the three target sides.
int thumbnailDecodeSize(PixelSize sourceSize);

// The variants of a decoded image whose targets come from `sourceSize`: each one the image drawn
// smaller when its target is below the image's longer side, else the image itself. Throws
// MediaWorkError (undecodableImage) when a variant cannot be drawn.
ThumbnailVariants makeThumbnailVariants(const SharedBitmap& image, PixelSize sourceSize);

// The variants of image or PDF bytes, as their pasteboard type declares them. Throws
// MediaWorkError: unsupportedType for bytes no decoder reads that are declared neither image nor
// PDF, undecodableImage for image or PDF bytes that do not decode (damaged, truncated, past the
// pixel budget).
ThumbnailVariants renderThumbnailVariants(std::span<const std::uint8_t> data, DeclaredContent declared);

} // namespace tavlo
