#include "Platform/Imaging/PNGDecoding.h"

#include "Platform/Imaging/ImagingLibrary.h"
#include "Platform/Imaging/LargeBuffers.h"
#include "Platform/Imaging/PNGRowFilters.h"
#include "Platform/Imaging/ZlibInflation.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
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
    explicit ChunkReader(std::span<const std::uint8_t> bytes) : bytes_(bytes), offset_(signature.size()) { }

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

std::uint8_t premultiplied(unsigned value, unsigned alpha)
{
    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

template <std::size_t channels> void writeRow(const std::uint8_t* source, std::uint8_t* target, std::size_t width)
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

// The inflated stream shares the bitmap's buffer. It is inflated into the buffer's end, and row r
// is written out from the buffer's start over bytes already read: its RGBA bytes end no later than
// the first pixel byte of filtered row r. Writing a row out thus never touches the row it reads or
// any later one, and overwrites the row above only once that row has served to unfilter this one.
// The bound is linear in r, so holding at the first and the last row it holds at every row; that
// takes max(4 * width * height + rowLength, stream + 4 * width) bytes, rowLength being a row's
// bytes after its filter byte. One new buffer instead of two saves more than a copy: every page of
// a new buffer is a fault, dearer still where the hypervisor has to back the page first.
struct InPlaceLayout {
    std::size_t rowLength;
    std::size_t filteredStart;
    std::size_t bufferSize;

    explicit InPlaceLayout(const Header& header) : rowLength(std::size_t{header.width} * static_cast<std::size_t>(header.channels))
    {
        const std::size_t stream = (rowLength + 1) * header.height;
        const std::size_t outputRow = std::size_t{header.width} * 4;
        bufferSize = std::max(outputRow * header.height + rowLength, stream + outputRow);
        filteredStart = bufferSize - stream;
    }

    std::size_t filteredRow(std::size_t row) const { return filteredStart + row * (rowLength + 1); }
};

// Unfilters each row in place and writes it out over the rows already read.
template <std::size_t channels> bool writeRows(std::uint8_t* buffer, const InPlaceLayout& layout, const Header& header)
{
    const std::size_t width = header.width;
    const std::vector<std::uint8_t> noRow(layout.rowLength, 0);
    const std::uint8_t* above = noRow.data();
    for (std::size_t row = 0; row < header.height; ++row) {
        std::uint8_t* line = buffer + layout.filteredRow(row);
        assert((row + 1) * width * 4 <= layout.filteredRow(row) + 1);
        if (!unfilterPNGRow(line[0], channels, line + 1, above, layout.rowLength))
            return false;
        writeRow<channels>(line + 1, buffer + row * width * 4, width);
        above = line + 1;
    }
    return true;
}

bool writeRows(std::uint8_t* buffer, const InPlaceLayout& layout, const Header& header)
{
    switch (header.channels) {
    case 1:
        return writeRows<1>(buffer, layout, header);
    case 2:
        return writeRows<2>(buffer, layout, header);
    case 3:
        return writeRows<3>(buffer, layout, header);
    default:
        return writeRows<4>(buffer, layout, header);
    }
}

// The data of the IDAT chunks up to IEND, in order; none when a chunk on the way makes the
// picture uncommon, a chunk is damaged or the file ends first.
std::optional<std::vector<std::span<const std::uint8_t>>> compressedPieces(ChunkReader& chunks)
{
    std::vector<std::span<const std::uint8_t>> pieces;
    while (const std::optional<Chunk> chunk = chunks.next()) {
        if (chunk->type == "IDAT") {
            if (!chunks.lastIsIntact())
                return std::nullopt;
            pieces.push_back(chunk->data);
        } else if (chunk->type == "IEND") {
            return pieces;
        } else if (isCritical(chunk->type) || chunk->type == "tRNS") {
            // A palette, a second header or a critical chunk unknown here changes how the picture
            // reads, and so does a transparent colour.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<RGBABitmap> decodeCommonPNG(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < signature.size() || !std::equal(signature.begin(), signature.end(), bytes.begin()))
        return std::nullopt;
    ChunkReader chunks(bytes);
    const std::optional<Chunk> first = chunks.next();
    if (!first || !chunks.lastIsIntact())
        return std::nullopt;
    const std::optional<Header> header = commonHeader(*first);
    if (!header)
        return std::nullopt;
    const std::optional<std::vector<std::span<const std::uint8_t>>> pieces = compressedPieces(chunks);
    if (!pieces)
        return std::nullopt;

    // A stream in one chunk is inflated where it lies; one in several is gathered first.
    std::vector<std::uint8_t> gathered;
    std::span<const std::uint8_t> compressed = pieces->empty() ? std::span<const std::uint8_t>() : pieces->front();
    if (pieces->size() > 1) {
        std::size_t total = 0;
        for (const std::span<const std::uint8_t> piece : *pieces)
            total += piece.size();
        reserveLargeBuffer(gathered, total);
        for (const std::span<const std::uint8_t> piece : *pieces)
            gathered.insert(gathered.end(), piece.begin(), piece.end());
        compressed = gathered;
    }
    if (compressed.empty())
        return std::nullopt;

    const InPlaceLayout layout(*header);
    RGBABitmap bitmap{
        static_cast<std::int32_t>(header->width), static_cast<std::int32_t>(header->height), std::size_t{header->width} * 4, {}};
    reserveLargeBuffer(bitmap.pixels, layout.bufferSize);
    bitmap.pixels.resize(layout.bufferSize);
    if (!inflateZlib(compressed, std::span(bitmap.pixels).subspan(layout.filteredStart)))
        return std::nullopt;
    gathered = {};
    if (!writeRows(bitmap.pixels.data(), layout, *header))
        return std::nullopt;
    bitmap.pixels.resize(bitmap.bytesPerRow * header->height);
    return bitmap;
}

} // namespace tavlo
