// Whether an ASCII literal stands at a byte position of a text, for the scanners that look for
// fixed markers in a copied text's UTF-8 bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavlo {

// False for a negative position or one where the literal would run past the end; an empty literal
// matches at every position from 0 to the byte count.
bool matchesLiteral(std::string_view literal, std::int64_t position, std::string_view bytes);
// The same with the text's A to Z lowered first; the literal is written in lower case.
bool matchesLiteralIgnoringCase(std::string_view literal, std::int64_t position, std::string_view bytes);

} // namespace tavlo
