#include "Platform/Imaging/BitmapScaling.h"

#include "Platform/Imaging/ImagingLibrary.h"
#include "Platform/Imaging/VipsBitmap.h"


namespace tavlo {

std::optional<RGBABitmap> scaledBitmap(const RGBABitmap& bitmap, int width, int height)
{
    ImagingLibrary::prepare();
    if (width < 1 || height < 1 || bitmap.width < 1 || bitmap.height < 1)
        return std::nullopt;
    const VipsImageReference source = imageOverBitmap(bitmap);
    if (!source)
        return std::nullopt;
    const double horizontal = static_cast<double>(width) / bitmap.width;
    const double vertical = static_cast<double>(height) / bitmap.height;
    VipsImageReference scaled = vipsResult([&](VipsImage** out) {
        return vips_resize(source.get(), out, horizontal, "vscale", vertical, "kernel", VIPS_KERNEL_LANCZOS3, nullptr);
    });
    if (!scaled)
        return std::nullopt;
    // The library rounds the scaled size itself; a pixel more or less is cut or repeated at the edge.
    if (vips_image_get_width(scaled.get()) != width || vips_image_get_height(scaled.get()) != height) {
        scaled = vipsResult([&](VipsImage** out) {
            return vips_gravity(scaled.get(), out, VIPS_COMPASS_DIRECTION_NORTH_WEST, width, height, "extend",
                                VIPS_EXTEND_COPY, nullptr);
        });
        if (!scaled)
            return std::nullopt;
    }
    return pixelsOfImage(scaled.get());
}

} // namespace tavlo
