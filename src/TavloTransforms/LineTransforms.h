// The line transforms of the catalogue: sorting, removing repeats, reversing, numbering, joining
// and wrapping lines.
//
// Each splits the text with splitLines and, except joining, puts the lines back with
// LineSplit::reassembled, so the text keeps its line-break style and its final line break. None
// fails; the input must be valid UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavlo::LineTransforms {

// Sorted by the locale's collation (an ICU or BCP 47 identifier; the empty one is the root order),
// ascending or descending: first ignoring letter case and character width with runs of digits
// compared by value ("item2" before "item10", "apple" before "Banana"), then with case counting;
// lines still equal keep their input order in both directions.
std::string sorted(std::string_view text, std::string_view localeIdentifier, bool descending);
// Keeps the first occurrence of each line; lines compare as canonically equivalent Unicode, case
// counting. Only the first empty line stays.
std::string unique(std::string_view text);
std::string reversed(std::string_view text);
// Each line after its number and ". ", the numbers right-aligned with spaces (" 9. ", "10. ").
std::string numbered(std::string_view text);
// The lines trimmed of spaces and tabs, the empty ones dropped, joined with the separator exactly
// as given. No line break of its own remains.
std::string joined(std::string_view text, std::string_view separator);
// Lines longer than `width` characters (at least 1) re-flowed at spaces and tabs, continuing with
// the line's indentation; words are never broken and lines that fit are untouched.
std::string wrapped(std::string_view text, std::int64_t width);

} // namespace tavlo::LineTransforms
