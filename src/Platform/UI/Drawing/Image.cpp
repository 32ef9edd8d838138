// Reading the pixel size from a PNG's IHDR chunk or a JPEG's start-of-frame segment, or checking
// that a bitmap holds the pixels its size promises. Only headers
// are read, so a damaged file is found out here by its header alone; its pixels are checked when
// it is drawn.
#include "Platform/UI/Drawing/Image.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

namespace tavlo::ui {
namespace {

// Puts the most significant byte first, so 0x01 0x02 gives 258. The caller must have checked that
// the range lies within the bytes; more than four would overflow the value.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t length)
{
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < length; ++index)
        value = (value << 8) | bytes[offset + index];
    return value;
}

// None means that the bytes are not a PNG, so another format may be tried; a throw means that they
// are one, but damaged.
std::optional<Size> pngSize(const std::vector<std::uint8_t>& bytes)
{
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the signature (8), the chunk's length and type (4 each), and the width and
    // height (4 each), so the reads below stay in range.
    if (bytes.size() < 24 || !std::equal(std::begin(signature), std::end(signature), bytes.begin()))
        return std::nullopt;
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
        throw ImageError("The PNG image is damaged: its first chunk is not the image header");
    return Size{static_cast<double>(bigEndian(bytes, 16, 4)), static_cast<double>(bigEndian(bytes, 20, 4))};
}

// Start-of-frame markers carry the size; C4 (Huffman tables), C8 and CC (arithmetic coding) share
// the range but do not.
bool isStartOfFrame(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<Size> jpegSize(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    // Starts after the start-of-image marker. From here on the offset stands on a marker at each
    // turn of the loop.
    std::size_t offset = 2;
    while (offset + 4 <= bytes.size()) {
        if (bytes[offset] != 0xFF)
            throw ImageError("The JPEG image is damaged: a segment does not start with a marker");
        std::uint8_t marker = bytes[offset + 1];
        if (marker == 0xFF) { // fill byte before a marker
            ++offset;
            continue;
        }
        // These markers stand alone with no length field; reading one would take the next marker's
        // bytes for a length.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            offset += 2;
            continue;
        }
        // At the end of the image or the start of the compressed scan data, the search for a frame
        // header is over, and the throw below reports it.
        if (marker == 0xD9 || marker == 0xDA)
            break;
        std::size_t length = bigEndian(bytes, offset + 2, 2);
        // Nine bytes cover the marker (2), length (2), sample precision (1), height (2) and width
        // (2). The height comes first in the file, so the width is read from the later offset.
        if (isStartOfFrame(marker) && offset + 9 <= bytes.size())
            return Size{static_cast<double>(bigEndian(bytes, offset + 7, 2)), static_cast<double>(bigEndian(bytes, offset + 5, 2))};
        if (length < 2)
            throw ImageError("The JPEG image is damaged: a segment is shorter than its own length field");
        // The length counts its own two bytes but not the marker: a length of 16 moves on by 18. A
        // length that reaches past the end stops the loop and ends in the throw below.
        offset += 2 + length;
    }
    throw ImageError("The JPEG image is damaged: no frame header gives its size");
}

} // namespace

Image Image::fromEncoded(std::vector<std::uint8_t> bytes)
{
    Format format = Format::png;
    std::optional<Size> size = pngSize(bytes);
    // JPEG is tried only when the PNG signature is missing; a damaged PNG has already thrown.
    if (!size) {
        format = Format::jpeg;
        size = jpegSize(bytes);
    }
    if (!size)
        throw ImageError("The image is neither a PNG nor a JPEG file");
    if (size->width < 1 || size->height < 1)
        throw ImageError("The image has no pixels: its header gives a size of zero");
    return Image(std::make_shared<const Storage>(Storage{std::move(bytes), format, *size, nullptr}));
}

Image Image::fromBitmap(std::shared_ptr<const RGBABitmap> bitmap)
{
    if (!bitmap)
        throw ImageError("The image has no bitmap");
    if (bitmap->width < 1 || bitmap->height < 1)
        throw ImageError("The image has no pixels: its bitmap is " + std::to_string(bitmap->width) + " by "
                         + std::to_string(bitmap->height));
    const auto width = static_cast<std::size_t>(bitmap->width);
    const auto height = static_cast<std::size_t>(bitmap->height);
    // Dividing avoids products that could overflow. The width is at least 1, so a row length of
    // zero fails the first test and never becomes the divisor in the second. For 10 by 10 pixels
    // in rows of 40 bytes, 400 bytes pass, while 399 hold only 9 whole rows and are refused.
    if (bitmap->bytesPerRow / 4 < width || bitmap->pixels.size() / bitmap->bytesPerRow < height)
        throw ImageError("The image's bitmap is damaged: its rows or pixels are shorter than its size of " + std::to_string(width) + " by "
                         + std::to_string(height) + " says");
    const Size size{static_cast<double>(width), static_cast<double>(height)};
    return Image(std::make_shared<const Storage>(Storage{{}, Format::bitmap, size, std::move(bitmap)}));
}

} // namespace tavlo::ui
