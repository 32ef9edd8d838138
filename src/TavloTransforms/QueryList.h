// The body of "url.queryToList": the parameters of a link's query, one line each.
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

// The text trimmed, cut to what follows its first "?" and precedes its first "#", split at "&"
// and ";" (empty pieces dropped): one line per piece, "name: value", cut at the piece's first "="
// (a piece without one has the empty value). Names and values have "+" made a space and percent
// escapes decoded; a piece whose escapes do not decode to UTF-8 keeps them as written. Lines are
// joined by line feeds, none after the last. Throws TransformError::notApplicable("url.queryToList")
// when what remains is empty or holds no "=".
std::string queryToList(std::string_view text);

} // namespace tavlo
