// A decoded image handed between threads: the thumbnail service gives it, views draw it.
//
// The bitmap is immutable and shared; holding the box keeps it alive, and copying the box copies
// only the reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavlo {

struct CGImageBox {
    // Eight bits per channel in the order red, green, blue, alpha, colour premultiplied by alpha;
    // rows from the top, each `bytesPerRow` long (at least four bytes per pixel).
    struct Bitmap {
        std::int32_t width;
        std::int32_t height;
        std::size_t bytesPerRow;
        std::vector<std::uint8_t> pixels; // bytesPerRow times height
    };

    std::shared_ptr<const Bitmap> image;
};

} // namespace tavlo
