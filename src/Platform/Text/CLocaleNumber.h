// Numbers in program text read the way the C library reads them in the C locale, whatever locale
// the user runs: the point is always ".", there are no digit groups, and the whole text must be
// the number.
#pragma once

#include <optional>
#include <string_view>

namespace tavlo {

// The value strtod gives for the whole text in the C locale; none when the text is empty or
// strtod leaves any of it unread. As with strtod, leading white space, "inf", "nan" and
// hexadecimal forms are read, and a value too large for a double reads as an infinity: callers
// that need a finite number check for one.
std::optional<double> cLocaleDouble(std::string_view text);

// The same, except that a text starting with white space (which strtod would skip) or a NUL is no
// number: the piece must be the number from its first byte.
std::optional<double> strictCLocaleDouble(std::string_view text);

} // namespace tavlo
