// Drawing a bitmap at another size.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"

#include <optional>

namespace tavlo {

// The bitmap resampled to exactly width × height pixels with a Lanczos filter (high quality, for
// downscaling). Premultiplied pixels are resampled as they are, so transparent edges do not darken.
// None when the library cannot make it.
std::optional<RGBABitmap> scaledBitmap(const RGBABitmap& bitmap, int width, int height);

} // namespace tavlo
