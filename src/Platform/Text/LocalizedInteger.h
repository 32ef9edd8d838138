// Whole numbers written for people of a locale: the locale's grouping ("1,234", "1.234"), minus
// sign and digits ("ar-EG" writes Arabic-Indic digits), in full, never abbreviated or rounded.
#pragma once

#include "Platform/Text/Locale.h"

#include <cstdint>
#include <string>

namespace tavlo {

std::string localizedInteger(std::int64_t value, const Locale& locale);

} // namespace tavlo
