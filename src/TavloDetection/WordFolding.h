// The folding under which the detectors compare words with their word tables: lower case without
// a locale, with the Turkish dotless i and the dot that lower-casing leaves behind a capital
// dotted İ both folded to a plain "i" (so "SALI", "Salı" and "salı" all read "sali").
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

std::string foldedWord(std::string_view text);

} // namespace tavlo
