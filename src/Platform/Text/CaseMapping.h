// Full Unicode case mapping and case folding, the same for every user whatever their locale
// (a Turkish user's "I" lower-cases to "i", as everyone's does).
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);
// Default case folding, for comparing texts without regard to case.
std::string caseFolded(std::string_view text);

} // namespace tavlo
