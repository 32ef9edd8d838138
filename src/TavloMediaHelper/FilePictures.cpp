/*
 * Makes bitmaps from a file's bytes by two routes over the same picture and PDF decoders. The
 * thumbnail route tries the bytes as a picture first, turns to the PDF renderer only when its
 * caller allows it, and throws on failure. The preview route looks for the PDF signature first and
 * gives nothing on failure.
 */
#include "TavloMediaHelper/FilePictures.h"

#include "TavloMediaHelper/ImageInfo.h"
#include "TavloMediaHelper/MediaWorkError.h"
#include "TavloMediaHelper/PDFPageCounter.h"
#include "TavloMediaHelper/ThumbnailRendering.h"

#include <algorithm>
#include <string_view>

namespace tavlo::FilePictures {
namespace {

constexpr std::string_view pdfSignature = "%PDF-";

bool startsAsPDF(std::span<const std::uint8_t> file)
{
    // The size is tested first because std::equal reads five bytes from the file unchecked; a file
    // of three bytes is turned down without a read.
    return file.size() >= pdfSignature.size() && std::equal(pdfSignature.begin(), pdfSignature.end(), file.begin());
}

std::optional<SharedBitmap> firstPage(std::span<const std::uint8_t> file, int pixelSize)
{
    const std::optional<PDFPage> page = PDFPageCounter::firstPage(file);
    return page ? PDFPageCounter::render(*page, pixelSize) : std::nullopt;
}

// The variants of a decoded picture, its own size as the source size.
ThumbnailVariants variantsOf(const SharedBitmap& picture)
{
    // The size comes from the decoded bitmap: a 4000 by 3000 picture decoded to 1600 by 1200 has
    // 1600 by 1200 as its source size.
    return makeThumbnailVariants(picture, PixelSize{static_cast<double>(picture.image->width), static_cast<double>(picture.image->height)});
}

} // namespace

ThumbnailVariants thumbnailVariants(std::span<const std::uint8_t> file, bool pdfIfNotPicture)
{
    std::optional<SharedBitmap> picture;
    // Content goes before the flag: a PNG is drawn as a picture even when pdfIfNotPicture is set.
    // A picture that is recognised but does not decode is not tried as a PDF; it ends in
    // filePreviewFailed.
    if (const std::optional<ImageSource> source = ImageInfo::imageSource(file))
        picture = ImageInfo::decodeThumbnail(*source, thumbnailSize);
    else if (pdfIfNotPicture)
        picture = firstPage(file, thumbnailSize);
    else
        throw MediaWorkError(MediaFailure::notAPicture);
    if (!picture)
        throw MediaWorkError(MediaFailure::filePreviewFailed);
    return variantsOf(*picture);
}

std::optional<SharedBitmap> preview(std::span<const std::uint8_t> file, int pixelSize)
{
    if (startsAsPDF(file))
        return file.size() <= previewPDFBytes ? firstPage(file, pixelSize) : std::nullopt;
    const std::optional<ImageSource> source = ImageInfo::imageSource(file);
    if (!source || !source->fitsPixelBudget())
        return std::nullopt;
    return ImageInfo::decodeThumbnail(*source, pixelSize);
}

} // namespace tavlo::FilePictures
