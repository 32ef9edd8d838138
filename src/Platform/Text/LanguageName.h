// The name a language gives itself ("Deutsch", "Türkçe", "English"), its first letter capitalised
// by that language's rules, as a language menu lists it.
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

// `code` is a language code ("de", "pt_BR"); a code ICU has no name for gives the code.
std::string languageSelfName(std::string_view code);

} // namespace tavlo
