// The test every automation front end applies to search texts and queries from outside.
#pragma once

#include <string_view>

namespace tavlo {

// Whether the text holds a Unicode scalar of general category Control (C0, DEL, C1) other than the
// tab. Bytes that are not UTF-8 count as control characters: such a text is no query.
bool containsControlCharacter(std::string_view text);

} // namespace tavlo
