// Removing characters of a kind from both ends of UTF-8 text, without copying.
//
// Ill-formed UTF-8 at an end is never removed: trimming stops at it.
#pragma once

#include <string_view>

namespace tavlo {

enum class TrimmedCharacters {
    blanks,                 // White_Space except line ends: spaces of every width and tab
    whiteSpace,             // every White_Space character, line ends included
    whiteSpaceAndControls,  // White_Space and the control characters (C0, DEL, C1)
};

std::string_view trimmed(std::string_view text, TrimmedCharacters characters);

} // namespace tavlo
