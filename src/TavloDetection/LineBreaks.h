// Splitting a text into lines at every line break: line feed, carriage return, vertical tab, form
// feed, next line (U+0085), line separator (U+2028) and paragraph separator (U+2029), a carriage
// return followed by a line feed being one break.
#pragma once

#include <string_view>
#include <vector>

namespace tavlo {

// The lines between the breaks that hold at least one byte, in order.
std::vector<std::string_view> nonEmptyLines(std::string_view text);

} // namespace tavlo
