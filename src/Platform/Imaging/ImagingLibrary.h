// The image library's process-wide set-up, made once before the first picture is read.
//
// Pictures come from other programs (the clipboard, copied files) and are untrusted: libvips runs
// with its operation cache off, two threads per picture, and reads only PNG, JPEG, GIF, TIFF,
// WebP and HEIF. Every other
// loader (ImageMagick's first, then the untrusted ones, then the rest) is blocked, so a file that
// claims to be an image cannot reach a large or fragile decoder. Its warnings are dropped: a
// damaged picture fails on its own, it does not flood standard error.
#pragma once

#include <cstdint>

namespace tavlo::ImagingLibrary {

// No picture whose first image holds more pixels than this is decoded; its header says so before
// any pixel is read, so a small file claiming a huge picture costs nothing.
inline constexpr std::int64_t pixelBudget = 100'000'000;

// Sets the library up; safe to call from any thread, any number of times.
void prepare();

} // namespace tavlo::ImagingLibrary
