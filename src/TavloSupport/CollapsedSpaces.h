// The words of a text between its space characters, joined by single spaces: runs of spaces
// become one, leading and trailing ones go, and other white space stays where it is. The query
// field's typed text and the query kept after its chips are dropped are both made this way.
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

std::string collapsedSpaces(std::string_view text);

} // namespace tavlo
