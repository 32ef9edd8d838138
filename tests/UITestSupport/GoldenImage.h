// Comparing a render with a golden PNG kept in the source tree. Antialiasing may differ by a few
// levels between library builds, so pixels may differ by `tolerance` in each channel, and up to
// `allowedPixels` may differ by more. With TAVLO_UPDATE_GOLDENS=1 in the environment the render
// becomes the golden instead. On a mismatch the render is written beside the test program as
// <golden name>.actual.png for a look.
#pragma once

#include "Platform/UI/Drawing/RasterImage.h"

#include <filesystem>

namespace tavlo::testing {

void expectMatchesGolden(const ui::RasterImage& image, const std::filesystem::path& golden, int tolerance = 8, int allowedPixels = 0);

} // namespace tavlo::testing
