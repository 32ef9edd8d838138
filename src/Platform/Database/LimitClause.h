// " LIMIT n", with the number written into the statement's text rather than bound.
//
// SQLite reads the value bound to a LIMIT when it compiles the statement (it plans and codes for
// that many rows), so it compiles the statement again whenever that parameter is bound anew: a
// cached statement ending in "LIMIT ?" was parsed and planned again on every use, 130 µs of each
// `tavlo history` request. With the number in the text, each limit a caller uses is compiled
// once and found in the connection's statement cache from then on, with the same plan as before.
// Callers pass the few limits they use (a page size, a request's count), never outside text.
#pragma once

#include <cstdint>
#include <string>

namespace tavlo {

inline std::string limitClause(std::int64_t rows)
{
    return " LIMIT " + std::to_string(rows);
}

} // namespace tavlo
