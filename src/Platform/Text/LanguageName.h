// The name a language gives itself ("Deutsch", "Türkçe", "English"), its first letter capitalised
// by that language's rules, as a language menu lists it.
#pragma once

#include "Platform/Text/Locale.h"

#include <string>
#include <string_view>

namespace tavlo {

// `code` is a language code ("de", "pt_BR"); a code ICU has no name for gives the code.
std::string languageSelfName(std::string_view code);

// The name of a language, with its script or region ("Chinese (Simplified)"), in the locale's
// language; a code ICU has no name for gives the code.
std::string languageDisplayName(std::string_view code, const Locale& locale);

} // namespace tavlo
