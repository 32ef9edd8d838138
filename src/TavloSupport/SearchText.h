// The one form in which indexed text and typed queries meet: lower case, without diacritics, in
// ordinary width, the same for every locale ("İstanbul", "ıstanbul" and "ISTANBUL" all become
// "istanbul"; "Crème" becomes "creme"; "ＡＢＣ" becomes "abc").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavlo::SearchText {

// Characters (not bytes) of a clip's text that the full-text index keeps.
inline constexpr std::size_t maximumIndexedLength = 65'536;

std::string normalized(std::string_view text);

} // namespace tavlo::SearchText
