// Cutting text at separator characters or texts: rule entries, link parts, query parameters, the arguments
// of colour notations, coordinate pairs and the words of a command line; and putting pieces back
// together with a separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

// The pieces between the separators (each byte of `separators` is one, all ASCII), in order, empty
// ones included: always one more piece than there are separators, so "" gives one empty piece and
// "a," gives "a" and "".
std::vector<std::string_view> splitPieces(std::string_view text, std::string_view separators);

// The same without the empty pieces.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, std::string_view separators);

// The pieces between the occurrences of a non-empty separator text, found left to right without
// overlap, empty ones included.
std::vector<std::string_view> piecesBetween(std::string_view text, std::string_view separator);

// The text with every occurrence of a non-empty `from`, found left to right without overlap,
// replaced by `to`, in one pass.
std::string replacedAll(std::string_view text, std::string_view from, std::string_view to);

// The pieces in order with the separator between them. The separator goes only after text that is
// already there, so empty pieces at the start add none.
std::string joinedPieces(const std::vector<std::string>& pieces, std::string_view separator);

} // namespace tavlo
