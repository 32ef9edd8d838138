// A direct decoder for JPEGs in the colour spaces photos and screenshots use (YCbCr, grey, RGB):
// libjpeg-turbo writes each row straight into the bitmap as opaque RGBA, without the image
// library's intermediate copies of the whole picture. A large baseline picture is decoded as two
// halves on two threads.
//
// It applies no orientation: the caller takes it only for upright pictures. CMYK pictures, any
// warning (a damaged or cut-short file), an error, or a picture past ImagingLibrary::pixelBudget
// give none: the caller then decodes through the image library, which decides about damaged files
// by its own rules.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tavlo {

std::optional<RGBABitmap> decodeCommonJPEG(std::span<const std::uint8_t> bytes);

} // namespace tavlo
