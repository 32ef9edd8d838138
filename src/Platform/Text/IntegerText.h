// A whole number as a locale writes it, with its grouping ("12,345" in en_US, "12.345" in tr_TR).
#pragma once

#include "Platform/Text/Locale.h"

#include <cstdint>
#include <string>

namespace tavlo {

std::string integerText(std::int64_t value, const Locale& locale);

} // namespace tavlo
