// Pictures of copied files, from the file's bytes: a picture by its content (PNG, JPEG, GIF,
// TIFF, WebP, HEIF, whatever the file is called), or the first page of a PDF.
#pragma once

#include "TavloDomain/SharedBitmap.h"
#include "TavloMediaHelper/ThumbnailVariants.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tavlo::FilePictures {

// Pixels of a file's picture for its thumbnails: 800 points at twice the scale, as a desktop
// thumbnailer is asked for.
inline constexpr int thumbnailSize = 1600;
// A PDF larger than this gets no picture in the Quick Look preview.
inline constexpr std::size_t previewPDFBytes = std::size_t{256} << 20;

// The three thumbnail variants of a file, the picture's own size taken as the source size: a
// picture, or the first page when `pdfIfNotPicture` (its type says PDF). Throws MediaWorkError:
// notAPicture for a file that is neither, filePreviewFailed when its picture or page does not
// decode, undecodableImage when a variant cannot be drawn.
ThumbnailVariants thumbnailVariants(std::span<const std::uint8_t> file, bool pdfIfNotPicture);

// Quick Look's picture of a file, at most `pixelSize` on its longer side: a picture within the
// pixel budget, or the first page of a PDF (known by its signature, "%PDF-") of at most
// previewPDFBytes; none for anything else.
std::optional<SharedBitmap> preview(std::span<const std::uint8_t> file, int pixelSize);

} // namespace tavlo::FilePictures
