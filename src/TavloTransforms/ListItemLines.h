// How the Markdown and plain-text writers lay out one list item: the marker before its first
// line, and every later non-empty line indented by the marker's width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavlo {

// The marker of the item at `index` of a numbered list: start + index in decimal, then ". ".
// The sum is taken in 128 bits, so a start near the 64-bit limit still numbers every item.
std::string numberedListMarker(std::int64_t start, std::size_t index);

// Appends the item's lines to `output` (after a line feed when `output` is not empty): the
// content split at line feeds, empty pieces kept, the first after the marker and every later
// non-empty one after as many spaces as the marker has characters.
void appendListItemLines(std::string& output, std::string_view marker, std::string_view content);

} // namespace tavlo
