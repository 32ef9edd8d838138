#include "Platform/Imaging/VipsBitmap.h"

#include <cstring>
#include <vector>

namespace tavlo {
namespace {

// sRGB, eight bits per channel, exactly red, green, blue and alpha.
VipsImageReference asFourChannelSRGB(VipsImage* image)
{
    VipsImageReference current = vipsResult([&](VipsImage** out) {
        return vips_colourspace(image, out, VIPS_INTERPRETATION_sRGB, nullptr);
    });
    if (!current)
        return {};
    if (vips_image_get_format(current.get()) != VIPS_FORMAT_UCHAR) {
        current = vipsResult([&](VipsImage** out) { return vips_cast_uchar(current.get(), out, nullptr); });
        if (!current)
            return {};
    }
    const int bands = vips_image_get_bands(current.get());
    if (bands == 3)
        return vipsResult([&](VipsImage** out) { return vips_bandjoin_const1(current.get(), out, 255.0, nullptr); });
    if (bands > 4)
        return vipsResult([&](VipsImage** out) { return vips_extract_band(current.get(), out, 0, "n", 4, nullptr); });
    if (bands < 3)
        return {};
    return current;
}

void premultiply(RGBABitmap& bitmap)
{
    for (std::int32_t row = 0; row < bitmap.height; ++row) {
        std::uint8_t* pixel = bitmap.pixels.data() + static_cast<std::size_t>(row) * bitmap.bytesPerRow;
        for (std::int32_t column = 0; column < bitmap.width; ++column, pixel += 4) {
            const unsigned alpha = pixel[3];
            if (alpha == 255)
                continue;
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
        }
    }
}

} // namespace

std::optional<RGBABitmap> pixelsOfImage(VipsImage* image)
{
    std::size_t size = 0;
    void* memory = vips_image_write_to_memory(image, &size);
    if (memory == nullptr) {
        vips_error_clear();
        return std::nullopt;
    }
    RGBABitmap bitmap;
    bitmap.width = vips_image_get_width(image);
    bitmap.height = vips_image_get_height(image);
    bitmap.bytesPerRow = static_cast<std::size_t>(bitmap.width) * 4;
    bitmap.pixels.assign(static_cast<const std::uint8_t*>(memory), static_cast<const std::uint8_t*>(memory) + size);
    g_free(memory);
    return bitmap;
}

std::optional<RGBABitmap> bitmapOfImage(VipsImage* image)
{
    const VipsImageReference rgba = asFourChannelSRGB(image);
    if (!rgba)
        return std::nullopt;
    std::optional<RGBABitmap> bitmap = pixelsOfImage(rgba.get());
    if (bitmap)
        premultiply(*bitmap);
    return bitmap;
}

VipsImageReference imageOverBitmap(const RGBABitmap& bitmap)
{
    const std::size_t packedRow = static_cast<std::size_t>(bitmap.width) * 4;
    if (bitmap.bytesPerRow == packedRow) {
        return VipsImageReference(vips_image_new_from_memory(bitmap.pixels.data(), bitmap.pixels.size(), bitmap.width,
                                                             bitmap.height, 4, VIPS_FORMAT_UCHAR));
    }
    // Padded rows: the library wants them packed, in a copy of its own.
    std::vector<std::uint8_t> packed(packedRow * static_cast<std::size_t>(bitmap.height));
    for (std::int32_t row = 0; row < bitmap.height; ++row)
        std::memcpy(packed.data() + packedRow * static_cast<std::size_t>(row),
                    bitmap.pixels.data() + bitmap.bytesPerRow * static_cast<std::size_t>(row), packedRow);
    return VipsImageReference(
        vips_image_new_from_memory_copy(packed.data(), packed.size(), bitmap.width, bitmap.height, 4, VIPS_FORMAT_UCHAR));
}

} // namespace tavlo
