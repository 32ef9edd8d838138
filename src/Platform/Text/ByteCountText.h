// A byte count as a file size reads in a locale: bytes named in full, then 1000-based units at
// short width, whole kilobytes, at most one fraction digit for megabytes and two above, no trailing
// zeros, and nothing at all as a spelled-out zero ("Zero kB", "30 bytes", "12 kB", "10 MB",
// "3.4 MB", "1.25 GB").
#pragma once

#include "Platform/Text/Locale.h"

#include <cstdint>
#include <string>

namespace tavlo {

std::string byteCountText(std::int64_t bytes, const Locale& locale);

} // namespace tavlo
