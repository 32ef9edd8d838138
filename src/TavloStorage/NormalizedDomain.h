// The domain a user types for the source-domain filter, brought to the form tavlo_host gives.
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

// Trims blanks, lower-cases and drops one leading "www."; a text with "://" is read as a URL and
// gives its host, anything else loses what follows the first "/" and then the first ":" and its
// trailing dots. Names beyond ASCII take their ASCII form (asciiDomainName), as tavlo_host does.
// May be empty (blank input, a scheme without a host, dots only); never fails.
std::string normalizedDomain(std::string_view typed);

} // namespace tavlo
