// A whole percentage as a locale writes it: "43%" in English, "%43" in Turkish, "43 %" in French.
#pragma once

#include <cstdint>
#include <string>

namespace tavlo {

class Locale;

std::string percentText(std::int64_t percent, const Locale& locale);

} // namespace tavlo
