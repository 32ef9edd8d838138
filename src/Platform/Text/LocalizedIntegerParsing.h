// Whole numbers read as people of a locale type them: with or without the locale's grouping
// ("1,500" or "1500" in English, "1.500" in German), its minus sign and its digits. The whole
// text must be the number (spaces around it allowed); anything else, a fraction included, reads
// as none, so a field can keep its last value.
#pragma once

#include "Platform/Text/Locale.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavlo {

// None also for a number beyond the 64-bit range.
std::optional<std::int64_t> parsedLocalizedInteger(std::string_view text, const Locale& locale);

} // namespace tavlo
