/*
 * Pixels cross here between libvips' lazy pipeline and plain memory. On the way out, a picture is
 * brought to three or four eight-bit sRGB bands, computed in one go and copied into a bitmap with
 * tightly packed four-byte pixels. On the way in, an image is laid over the bitmap's memory, or
 * over a packed copy when its rows are padded.
 */
#include "Platform/Imaging/VipsBitmap.h"

#include <cstring>
#include <vector>

namespace tavlo {
namespace {

// sRGB, eight bits per channel: red, green and blue, with alpha when the picture has one.
VipsImageReference asSRGB(VipsImage* image)
{
    VipsImageReference current =
        vipsResult([&](VipsImage** out) { return vips_colourspace(image, out, VIPS_INTERPRETATION_sRGB, nullptr); });
    if (!current)
        return {};
    if (vips_image_get_format(current.get()) != VIPS_FORMAT_UCHAR) {
        // The operation writes to a reference of its own, so `current` is still alive as its input
        // and is replaced only afterwards.
        current = vipsResult([&](VipsImage** out) { return vips_cast_uchar(current.get(), out, nullptr); });
        if (!current)
            return {};
    }
    const int bands = vips_image_get_bands(current.get());
    // Bands past the fourth are dropped, since filledBitmap steps through the source by three or
    // four bytes.
    if (bands > 4)
        return vipsResult([&](VipsImage** out) { return vips_extract_band(current.get(), out, 0, "n", 4, nullptr); });
    if (bands < 3)
        return {};
    return current;
}

// The computed pixels of an image of three or four eight-bit bands in a bitmap: opaque alpha
// added to three bands, straight alpha premultiplied when asked, each pixel written once.
std::optional<RGBABitmap> filledBitmap(VipsImage* image, bool premultiply)
{
    std::size_t size = 0;
    void* computed = vips_image_write_to_memory(image, &size);
    if (computed == nullptr) {
        vips_error_clear();
        return std::nullopt;
    }
    RGBABitmap bitmap;
    bitmap.width = vips_image_get_width(image);
    bitmap.height = vips_image_get_height(image);
    bitmap.bytesPerRow = static_cast<std::size_t>(bitmap.width) * 4;
    bitmap.pixels.resize(bitmap.bytesPerRow * static_cast<std::size_t>(bitmap.height));
    const int bands = vips_image_get_bands(image);
    const auto* source = static_cast<const std::uint8_t*>(computed);
    std::uint8_t* target = bitmap.pixels.data();
    // One byte per band makes the byte count divisible by `bands`: 2 by 2 RGB pixels are 12 bytes,
    // so 4 pixels.
    for (std::size_t pixel = 0, count = size / static_cast<std::size_t>(bands); pixel < count; ++pixel, source += bands, target += 4) {
        const unsigned alpha = bands == 4 ? source[3] : 255;
        for (int channel = 0; channel < 3; ++channel) {
            // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
            // division would give 100.
            target[channel] =
                premultiply && alpha != 255 ? static_cast<std::uint8_t>((source[channel] * alpha + 127) / 255) : source[channel];
        }
        target[3] = static_cast<std::uint8_t>(alpha);
    }
    g_free(computed);
    return bitmap;
}

} // namespace

std::optional<RGBABitmap> pixelsOfImage(VipsImage* image)
{
    // Colour here is already multiplied by alpha; doing it again would darken translucent pixels.
    return filledBitmap(image, false);
}

std::optional<RGBABitmap> bitmapOfImage(VipsImage* image)
{
    const VipsImageReference rgb = asSRGB(image);
    if (!rgb)
        return std::nullopt;
    return filledBitmap(rgb.get(), true);
}

VipsImageReference imageOverBitmap(const RGBABitmap& bitmap)
{
    const std::size_t packedRow = static_cast<std::size_t>(bitmap.width) * 4;
    if (bitmap.bytesPerRow == packedRow) {
        return VipsImageReference(
            vips_image_new_from_memory(bitmap.pixels.data(), bitmap.pixels.size(), bitmap.width, bitmap.height, 4, VIPS_FORMAT_UCHAR));
    }
    // Padded rows: the library wants them packed, in a copy of its own.
    std::vector<std::uint8_t> packed(packedRow * static_cast<std::size_t>(bitmap.height));
    for (std::int32_t row = 0; row < bitmap.height; ++row)
        std::memcpy(packed.data() + packedRow * static_cast<std::size_t>(row),
                    bitmap.pixels.data() + bitmap.bytesPerRow * static_cast<std::size_t>(row), packedRow);
    // `packed` is gone on return, so the image cannot merely point at it as in the unpadded case.
    return VipsImageReference(
        vips_image_new_from_memory_copy(packed.data(), packed.size(), bitmap.width, bitmap.height, 4, VIPS_FORMAT_UCHAR));
}

} // namespace tavlo
