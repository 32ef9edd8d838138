// Moving pictures between libvips images and RGBABitmap, inside this layer.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"
#include "Platform/Imaging/VipsReference.h"

#include <optional>

namespace tavlo {

// Computes the image's pixels as premultiplied sRGB with alpha, eight bits per channel: grey,
// 16-bit and CMYK pictures are converted, a picture without alpha becomes opaque. None when the
// pixels cannot be computed (a truncated or damaged file fails here, as decoding is lazy).
std::optional<RGBABitmap> bitmapOfImage(VipsImage* image);

// The pixels of an image that already holds four eight-bit premultiplied channels, as they are.
std::optional<RGBABitmap> pixelsOfImage(VipsImage* image);

// A libvips image over the bitmap's memory, which must outlive it.
VipsImageReference imageOverBitmap(const RGBABitmap& bitmap);

} // namespace tavlo
