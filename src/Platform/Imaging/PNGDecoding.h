// A direct decoder for the PNGs pictures are most often copied as: eight bits per channel, grey
// or RGB, with or without alpha, not interlaced. Its whole compressed stream is inflated at once
// (ZlibInflation.h: a large one on two threads; a stream in one IDAT chunk is read where it lies)
// into the end of the bitmap's own buffer, and each row is unfiltered there and written out over
// the rows already read, premultiplied as VipsBitmap.h writes it.
//
// Anything else (palettes, 16-bit or packed channels, a transparent colour, interlacing, an
// unknown critical chunk), a bad checksum, a stream that is short or too long, or a picture past
// ImagingLibrary::pixelBudget gives none: the caller then decodes through the image library,
// which decides about damaged files by its own rules.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tavlo {

std::optional<RGBABitmap> decodeCommonPNG(std::span<const std::uint8_t> bytes);

} // namespace tavlo
