// Cutting text at a separator character, as the rule entries, link parts and token pieces are cut.
#pragma once

#include <string_view>
#include <vector>

namespace tavlo {

// The pieces between the separators, in order, empty ones included: always one more piece than
// there are separators, so "" gives one empty piece and "a," gives "a" and "".
std::vector<std::string_view> splitPieces(std::string_view text, char separator);

// The same without the empty pieces.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator);

} // namespace tavlo
