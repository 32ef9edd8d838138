// Ordering build versions the way people read them: runs of digits compare by their value, so
// "1.10" comes after "1.9"; every other character compares by its code point, with no locale.
#pragma once

#include <compare>
#include <string_view>

namespace tavlo {

// Leading zeros do not count ("1.01" equals "1.1"); a text that is a prefix of the other comes
// first.
std::strong_ordering compareVersions(std::string_view left, std::string_view right);

} // namespace tavlo
