// The name of a country or region in a locale's language ("Turkey", "Türkiye", "Deutschland").
#pragma once

#include "Platform/Text/Locale.h"

#include <string>
#include <string_view>

namespace tavlo {

// `regionCode` is an ISO 3166-1 alpha-2 code ("TR"); a code ICU has no name for gives the code.
std::string countryName(std::string_view regionCode, const Locale& locale);

} // namespace tavlo
