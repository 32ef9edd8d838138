// A decoded picture in memory: the one pixel layout that decoders, scalers, encoders and views
// exchange.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavlo {

// Eight bits per channel in the order red, green, blue, alpha, colour premultiplied by alpha (sRGB);
// rows from the top, each `bytesPerRow` long (at least four bytes per pixel).
struct RGBABitmap {
    std::int32_t width;
    std::int32_t height;
    std::size_t bytesPerRow;
    std::vector<std::uint8_t> pixels; // bytesPerRow times height
};

} // namespace tavlo
