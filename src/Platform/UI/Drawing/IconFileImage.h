// An icon file made into a bitmap for a square of `pixels`: PNG (and the other raster formats Qt
// reads) scaled to fit the square, SVG rendered at exactly that size. Icon files are outside input:
// only a regular file is read (a FIFO or a device is never waited on), of at most `maximumBytes`,
// and an SVG is rendered at the asked size only. Made without QIcon or QPixmap, so it is safe on
// any thread.
#pragma once

#include "Platform/Imaging/RGBABitmap.h" // a plain struct: no image library comes with it

#include <cstddef>
#include <filesystem>
#include <optional>

namespace tavlo::ui {

inline constexpr std::size_t maximumIconFileBytes = 4 * 1024 * 1024;
// Larger squares are refused, whatever a caller asks.
inline constexpr int maximumIconPixels = 1024;

// None when the file is not a regular file, is too large, or does not decode.
std::optional<RGBABitmap> iconFileImage(const std::filesystem::path& file, int pixels);

} // namespace tavlo::ui
