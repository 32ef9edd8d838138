// A decoded image handed between threads: the thumbnail service gives it, views draw it.
//
// The bitmap is immutable and shared; holding the box keeps it alive, and copying the box copies
// only the reference.
#pragma once

#include "Platform/Imaging/RGBABitmap.h" // a plain struct: no image library comes with it

#include <memory>

namespace tavlo {

struct SharedBitmap {
    // Eight bits per channel in the order red, green, blue, alpha, colour premultiplied by alpha;
    // rows from the top, each `bytesPerRow` long (at least four bytes per pixel).
    using Bitmap = RGBABitmap;

    std::shared_ptr<const Bitmap> image;
};

} // namespace tavlo
