// A byte count as a file size reads in a locale: 1000-based units at short width, whole kilobytes,
// one fraction digit for megabytes and two above ("512 byte", "12 kB", "3.4 MB", "1.25 GB").
#pragma once

#include "Platform/Text/Locale.h"

#include <cstdint>
#include <string>

namespace tavlo {

std::string byteCountText(std::int64_t bytes, const Locale& locale);

} // namespace tavlo
