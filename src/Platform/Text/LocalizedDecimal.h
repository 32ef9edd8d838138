// A number with a fixed count of fraction digits in a locale's notation ("4.5", "4,5").
#pragma once

#include "Platform/Text/Locale.h"

#include <string>

namespace tavlo {

std::string localizedDecimal(double value, int fractionDigits, const Locale& locale);

} // namespace tavlo
