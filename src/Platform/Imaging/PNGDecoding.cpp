#include "Platform/Imaging/PNGDecoding.h"

#include "Platform/Imaging/ImagingLibrary.h"
#include "Platform/Imaging/LargeBuffers.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace tavlo {
namespace {

constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

enum ColourType : std::uint8_t { grey = 0, rgb = 2, greyAlpha = 4, rgbAlpha = 6 };

std::uint32_t bigEndian(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

struct Chunk {
    std::string_view type;
    std::span<const std::uint8_t> data;
};

// The file's chunks in order, each checked against the bounds of the bytes.
class ChunkReader {
public:
    explicit ChunkReader(std::span<const std::uint8_t> bytes) : bytes_(bytes), offset_(signature.size()) {}

    // None at the end of the bytes or at a chunk that runs past them.
    std::optional<Chunk> next()
    {
        if (bytes_.size() - offset_ < 12)
            return std::nullopt;
        const std::uint32_t length = bigEndian(bytes_.data() + offset_);
        if (length > bytes_.size() - offset_ - 12)
            return std::nullopt;
        const auto* start = bytes_.data() + offset_;
        crcStart_ = start + 4;
        crcLength_ = std::size_t{length} + 4;
        storedCrc_ = bigEndian(start + 8 + length);
        offset_ += std::size_t{length} + 12;
        return Chunk{std::string_view(reinterpret_cast<const char*>(start + 4), 4), {start + 8, length}};
    }

    // Whether the chunk last read carries the checksum of its type and data.
    bool lastIsIntact() const { return libdeflate_crc32(0, crcStart_, crcLength_) == storedCrc_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_;
    const std::uint8_t* crcStart_ = nullptr;
    std::size_t crcLength_ = 0;
    std::uint32_t storedCrc_ = 0;
};

struct Header {
    std::uint32_t width;
    std::uint32_t height;
    int channels;
};

std::optional<Header> commonHeader(const Chunk& chunk)
{
    if (chunk.type != "IHDR" || chunk.data.size() != 13)
        return std::nullopt;
    const std::uint8_t* data = chunk.data.data();
    const Header header{bigEndian(data), bigEndian(data + 4), 0};
    const std::uint8_t depth = data[8], colour = data[9], compression = data[10], filter = data[11], interlace = data[12];
    if (header.width == 0 || header.height == 0 || header.width > 0x7FFF'FFFF || header.height > 0x7FFF'FFFF || depth != 8
        || compression != 0 || filter != 0 || interlace != 0)
        return std::nullopt;
    if (std::int64_t{header.width} * header.height > ImagingLibrary::pixelBudget)
        return std::nullopt;
    switch (colour) {
    case grey:
        return Header{header.width, header.height, 1};
    case greyAlpha:
        return Header{header.width, header.height, 2};
    case rgb:
        return Header{header.width, header.height, 3};
    case rgbAlpha:
        return Header{header.width, header.height, 4};
    default:
        return std::nullopt;
    }
}

// Ancillary chunks (lower-case first letter) may be skipped; a critical chunk this decoder does not
// know changes how the picture reads.
bool isCritical(std::string_view type)
{
    return type[0] >= 'A' && type[0] <= 'Z';
}

std::uint8_t paeth(int left, int up, int upLeft)
{
    const int towardLeft = std::abs(up - upLeft);
    const int towardUp = std::abs(left - upLeft);
    const int towardUpLeft = std::abs(left + up - 2 * upLeft);
    if (towardLeft <= towardUp && towardLeft <= towardUpLeft)
        return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(towardUp <= towardUpLeft ? up : upLeft);
}

// Undoes a row's filter in place; `above` is the previous row, already unfiltered (zeros for the
// first row). False for an unknown filter.
template <std::size_t bpp>
bool unfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t length)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t index = bpp; index < length; ++index)
            row[index] = static_cast<std::uint8_t>(row[index] + row[index - bpp]);
        return true;
    case 2:
        for (std::size_t index = 0; index < length; ++index)
            row[index] = static_cast<std::uint8_t>(row[index] + above[index]);
        return true;
    case 3:
        for (std::size_t index = 0; index < bpp; ++index)
            row[index] = static_cast<std::uint8_t>(row[index] + (above[index] >> 1));
        for (std::size_t index = bpp; index < length; ++index)
            row[index] = static_cast<std::uint8_t>(row[index] + ((row[index - bpp] + above[index]) >> 1));
        return true;
    case 4:
        for (std::size_t index = 0; index < bpp; ++index)
            row[index] = static_cast<std::uint8_t>(row[index] + above[index]);
        for (std::size_t index = bpp; index < length; ++index)
            row[index] = static_cast<std::uint8_t>(row[index] + paeth(row[index - bpp], above[index], above[index - bpp]));
        return true;
    default:
        return false;
    }
}

std::uint8_t premultiplied(unsigned value, unsigned alpha)
{
    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

template <std::size_t channels>
void writeRow(const std::uint8_t* source, std::uint8_t* target, std::size_t width)
{
    for (std::size_t pixel = 0; pixel < width; ++pixel, source += channels, target += 4) {
        if constexpr (channels == 1) {
            target[0] = target[1] = target[2] = source[0];
            target[3] = 255;
        } else if constexpr (channels == 2) {
            const unsigned alpha = source[1];
            target[0] = target[1] = target[2] = alpha == 255 ? source[0] : premultiplied(source[0], alpha);
            target[3] = static_cast<std::uint8_t>(alpha);
        } else if constexpr (channels == 3) {
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
            target[3] = 255;
        } else {
            const unsigned alpha = source[3];
            if (alpha == 255) {
                std::memcpy(target, source, 4);
            } else {
                target[0] = premultiplied(source[0], alpha);
                target[1] = premultiplied(source[1], alpha);
                target[2] = premultiplied(source[2], alpha);
                target[3] = static_cast<std::uint8_t>(alpha);
            }
        }
    }
}

// Each row is unfiltered and written out while it is still in the cache.
template <std::size_t channels>
std::optional<RGBABitmap> unfiltered(std::uint8_t* filtered, const Header& header)
{
    const std::size_t width = header.width;
    const std::size_t rowLength = width * channels;
    RGBABitmap bitmap{static_cast<std::int32_t>(header.width), static_cast<std::int32_t>(header.height), width * 4, {}};
    reserveLargeBuffer(bitmap.pixels, bitmap.bytesPerRow * header.height);
    bitmap.pixels.resize(bitmap.bytesPerRow * header.height);
    const std::vector<std::uint8_t> noRow(rowLength, 0);
    const std::uint8_t* above = noRow.data();
    for (std::size_t row = 0; row < header.height; ++row) {
        std::uint8_t* line = filtered + row * (rowLength + 1);
        if (!unfilterRow<channels>(line[0], line + 1, above, rowLength))
            return std::nullopt;
        writeRow<channels>(line + 1, bitmap.pixels.data() + row * bitmap.bytesPerRow, width);
        above = line + 1;
    }
    return bitmap;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

} // namespace

std::optional<RGBABitmap> decodeCommonPNG(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < signature.size() || !std::equal(signature.begin(), signature.end(), bytes.begin()))
        return std::nullopt;
    ChunkReader chunks(bytes);
    std::optional<Chunk> chunk = chunks.next();
    if (!chunk || !chunks.lastIsIntact())
        return std::nullopt;
    const std::optional<Header> header = commonHeader(*chunk);
    if (!header)
        return std::nullopt;

    std::vector<std::uint8_t> compressed;
    reserveLargeBuffer(compressed, bytes.size());
    bool ended = false;
    while (!ended && (chunk = chunks.next())) {
        if (chunk->type == "IDAT") {
            if (!chunks.lastIsIntact())
                return std::nullopt;
            compressed.insert(compressed.end(), chunk->data.begin(), chunk->data.end());
        } else if (chunk->type == "IEND") {
            ended = true;
        } else if (isCritical(chunk->type) || chunk->type == "tRNS") {
            // A palette, a second header or a critical chunk unknown here changes how the picture
            // reads, and so does a transparent colour.
            return std::nullopt;
        }
    }
    if (!ended || compressed.empty())
        return std::nullopt;

    const std::size_t rowLength = std::size_t{header->width} * static_cast<std::size_t>(header->channels);
    const std::size_t expected = (rowLength + 1) * header->height;
    // Left uninitialised: the inflate writes every byte of it or fails.
    const std::unique_ptr<std::uint8_t[]> filtered = std::make_unique_for_overwrite<std::uint8_t[]>(expected);
    adviseLargePages(filtered.get(), expected);
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor)
        return std::nullopt;
    std::size_t produced = 0;
    if (libdeflate_zlib_decompress(decompressor.get(), compressed.data(), compressed.size(), filtered.get(), expected, &produced)
            != LIBDEFLATE_SUCCESS
        || produced != expected)
        return std::nullopt;
    compressed = {};

    switch (header->channels) {
    case 1:
        return unfiltered<1>(filtered.get(), *header);
    case 2:
        return unfiltered<2>(filtered.get(), *header);
    case 3:
        return unfiltered<3>(filtered.get(), *header);
    default:
        return unfiltered<4>(filtered.get(), *header);
    }
}

} // namespace tavlo
