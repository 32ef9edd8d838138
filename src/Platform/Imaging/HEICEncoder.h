// Encoding a bitmap as a HEIC file (one HEVC-coded image, through libheif and x265).
//
// The encoder is tuned for many small pictures written in the background: the given lossy
// quality and x265's "ultrafast" preset, which codes a 1600-pixel picture in a few tens of
// milliseconds at a size close to the slower presets'. An opaque bitmap is coded without an alpha
// plane; a translucent one keeps its alpha, un-premultiplied as the format wants it.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavlo::HEICEncoder {

// The bitmap encoded with `quality` (0 to 100) as the bytes of a whole file; none when the
// encoder fails.
std::optional<std::vector<std::uint8_t>> encode(const RGBABitmap& bitmap, int quality);

} // namespace tavlo::HEICEncoder
