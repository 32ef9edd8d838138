// Whether a whole copied text is one machine identifier (a UUID, a digest, an IP address, a
// version, coordinates, a tracking number, a token or an IBAN), as the facet it makes.
//
// The tests run in that order and the first that accepts names the facet. Addresses are what the
// C library's inet_pton accepts; coordinate numbers are read by strtod in the C locale and written
// back in the shortest decimal form that reads back equal. A token is named "jwt", never by its
// own text.
#pragma once

#include "TavloDomain/Facet.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::IdentifierHeuristics {

// The identifier facet of a whole text of 5 to 2048 bytes; none for any other text.
std::optional<Facet> identifier(std::string_view text);

// 36 bytes in the 8-4-4-4-12 hexadecimal layout, optionally inside braces: the 36 bytes in lower
// case, without the braces.
std::optional<std::string> uuid(std::string_view text);

// One IPv4 or IPv6 address, optionally followed by "/" and a prefix length that fits it: the text
// in lower case.
std::optional<std::string> ipAddress(std::string_view text);

} // namespace tavlo::IdentifierHeuristics
