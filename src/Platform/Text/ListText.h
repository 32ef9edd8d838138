// Items joined as a locale writes a list: "a, b, and c", "a, b veya c", "a, b, c" at narrow width.
#pragma once

#include "Platform/Text/Locale.h"

#include <span>
#include <string>

namespace tavlo {

// Not "ListType": the domain's container traits name a concept so, and both headers meet in one file.
enum class ListKind { conjunction, disjunction }; // "and", "or"
enum class ListWidth { standard, shortWidth, narrow };

std::string listText(std::span<const std::string> items, ListKind type, ListWidth width, const Locale& locale);

} // namespace tavlo
