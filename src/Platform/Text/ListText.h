// Items joined as a locale writes a list: "a, b, and c", "a, b veya c", "a, b, c" at narrow width.
#pragma once

#include "Platform/Text/Locale.h"

#include <span>
#include <string>

namespace tavlo {

enum class ListType { conjunction, disjunction }; // "and", "or"
enum class ListWidth { standard, shortWidth, narrow };

std::string listText(std::span<const std::string> items, ListType type, ListWidth width, const Locale& locale);

} // namespace tavlo
