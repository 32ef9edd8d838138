#include "Platform/Imaging/JPEGDecoding.h"

#include "Platform/Imaging/ImagingLibrary.h"
#include "Platform/Imaging/LargeBuffers.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include <jpeglib.h>

namespace tavlo {
namespace {

// libjpeg reports errors by calling back; the decode leaves through the jump it set up, and any
// warning marks the picture as damaged.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    bool warned;
};

[[noreturn]] void leave(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

void note(j_common_ptr info, int level)
{
    if (level < 0)
        reinterpret_cast<ErrorManager*>(info->err)->warned = true;
}

void silent(j_common_ptr)
{
}

bool isCommonColourSpace(J_COLOR_SPACE space)
{
    return space == JCS_YCbCr || space == JCS_GRAYSCALE || space == JCS_RGB;
}

// A large picture is decoded in two halves at once: the lower half's decoder reads past the upper
// half's compressed rows without transforming them, which costs far less than decoding them.
constexpr std::int64_t splitFromPixels = 1'000'000;

// One decoder's state, kept outside the functions the error jump leaves, so that no object with a
// destructor is skipped and nothing the jump returns to lives in a register. Without a bitmap it
// reads the header alone; with one, it writes rows [from, to) of the picture into it.
struct Decoding {
    std::span<const std::uint8_t> bytes;
    RGBABitmap* bitmap = nullptr;
    JDIMENSION from = 0;
    JDIMENSION to = 0;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    // From the header.
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    bool progressive = false;
};

// The decode proper; any error leaves it through the jump set up in `decodeInto`.
bool decodeSteps(Decoding& decoding)
{
    jpeg_decompress_struct& info = decoding.info;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, decoding.bytes.data(), static_cast<unsigned long>(decoding.bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !isCommonColourSpace(info.jpeg_color_space)
        || std::int64_t{info.image_width} * info.image_height > ImagingLibrary::pixelBudget)
        return false;
    decoding.width = info.image_width;
    decoding.height = info.image_height;
    decoding.progressive = jpeg_has_multiple_scans(&info) != 0;
    RGBABitmap* bitmap = decoding.bitmap;
    if (bitmap == nullptr)
        return !decoding.errors.warned;
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (static_cast<std::int64_t>(info.output_width) != bitmap->width || static_cast<std::int64_t>(info.output_height) != bitmap->height
        || decoding.to > info.output_height)
        return false;
    if (decoding.from > 0 && jpeg_skip_scanlines(&info, decoding.from) != decoding.from)
        return false;
    constexpr JDIMENSION rowsAtOnce = 8;
    while (info.output_scanline < decoding.to && !decoding.errors.warned) {
        JSAMPROW rows[rowsAtOnce];
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION count = std::min(rowsAtOnce, decoding.to - first);
        for (JDIMENSION row = 0; row < count; ++row)
            rows[row] = bitmap->pixels.data() + bitmap->bytesPerRow * (first + row);
        jpeg_read_scanlines(&info, rows, count);
    }
    if (decoding.errors.warned)
        return false;
    // A decoder of the upper rows stops there; destroying it abandons the rest.
    if (decoding.to == info.output_height)
        jpeg_finish_decompress(&info);
    return !decoding.errors.warned;
}

bool decodeInto(Decoding& target)
{
    Decoding* volatile decoding = &target;
    decoding->info.err = jpeg_std_error(&decoding->errors.base);
    decoding->errors.base.error_exit = leave;
    decoding->errors.base.emit_message = note;
    decoding->errors.base.output_message = silent;
    if (setjmp(decoding->errors.escape) != 0) {
        jpeg_destroy_decompress(&decoding->info);
        return false;
    }
    const bool clean = decodeSteps(*decoding);
    jpeg_destroy_decompress(&decoding->info);
    return clean;
}

// Where the lower half starts: on a boundary of the rows coded together (at most 16), so that
// neither half decodes a shared block row; 0 when the picture is decoded whole.
JDIMENSION splitRow(const Decoding& header)
{
    if (header.progressive || std::int64_t{header.width} * header.height < splitFromPixels)
        return 0;
    return (header.height / 2) & ~JDIMENSION{15};
}

} // namespace

std::optional<RGBABitmap> decodeCommonJPEG(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return std::nullopt;
    Decoding header{.bytes = bytes};
    if (!decodeInto(header))
        return std::nullopt;
    RGBABitmap bitmap{static_cast<std::int32_t>(header.width), static_cast<std::int32_t>(header.height), std::size_t{header.width} * 4, {}};
    reserveLargeBuffer(bitmap.pixels, bitmap.bytesPerRow * header.height);
    bitmap.pixels.resize(bitmap.bytesPerRow * header.height);
    const JDIMENSION split = splitRow(header);
    Decoding upper{.bytes = bytes, .bitmap = &bitmap, .from = 0, .to = split == 0 ? header.height : split};
    if (split == 0)
        return decodeInto(upper) ? std::optional<RGBABitmap>(std::move(bitmap)) : std::nullopt;
    Decoding lower{.bytes = bytes, .bitmap = &bitmap, .from = split, .to = header.height};
    bool lowerClean = false;
    std::optional<std::thread> helper;
    try {
        helper.emplace([&] { lowerClean = decodeInto(lower); });
    } catch (const std::system_error&) {
        // No thread to be had: the lower half follows on this one.
    }
    const bool upperClean = decodeInto(upper);
    if (helper)
        helper->join();
    else
        lowerClean = decodeInto(lower);
    if (!upperClean || !lowerClean)
        return std::nullopt;
    return bitmap;
}

} // namespace tavlo
