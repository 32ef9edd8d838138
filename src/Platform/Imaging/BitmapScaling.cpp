#include "Platform/Imaging/BitmapScaling.h"

#include "Platform/Imaging/ImagingLibrary.h"
#include "Platform/Imaging/VipsBitmap.h"

#include <algorithm>

namespace tavlo {

std::optional<RGBABitmap> scaledBitmap(const RGBABitmap& bitmap, int width, int height)
{
    ImagingLibrary::prepare();
    if (width < 1 || height < 1 || bitmap.width < 1 || bitmap.height < 1)
        return std::nullopt;
    const VipsImageReference source = imageOverBitmap(bitmap);
    if (!source)
        return std::nullopt;
    // A filter over the whole reduction would weigh dozens of source pixels per output pixel; a box
    // average first brings the picture to between once and twice the target (as the decoders'
    // shrink-on-load does), and the filter does the rest, at a tenth of the cost.
    const int horizontalShrink = std::max(1, bitmap.width / width);
    const int verticalShrink = std::max(1, bitmap.height / height);
    VipsImageReference shrunk;
    VipsImage* filtered = source.get();
    if (horizontalShrink > 1 || verticalShrink > 1) {
        shrunk = vipsResult([&](VipsImage** out) { return vips_shrink(source.get(), out, horizontalShrink, verticalShrink, nullptr); });
        if (!shrunk)
            return std::nullopt;
        filtered = shrunk.get();
    }
    const double horizontal = static_cast<double>(width) / vips_image_get_width(filtered);
    const double vertical = static_cast<double>(height) / vips_image_get_height(filtered);
    VipsImageReference scaled = vipsResult([&](VipsImage** out) {
        return vips_resize(filtered, out, horizontal, "vscale", vertical, "kernel", VIPS_KERNEL_LANCZOS3, nullptr);
    });
    if (!scaled)
        return std::nullopt;
    // The library rounds the scaled size itself; a pixel more or less is cut or repeated at the edge.
    if (vips_image_get_width(scaled.get()) != width || vips_image_get_height(scaled.get()) != height) {
        scaled = vipsResult([&](VipsImage** out) {
            return vips_gravity(scaled.get(), out, VIPS_COMPASS_DIRECTION_NORTH_WEST, width, height, "extend", VIPS_EXTEND_COPY, nullptr);
        });
        if (!scaled)
            return std::nullopt;
    }
    return pixelsOfImage(scaled.get());
}

} // namespace tavlo
