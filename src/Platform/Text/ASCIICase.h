// Letter case of ASCII text, for the fixed words of protocols and markup ("http", "href",
// "bearer") that are matched in any case: only the 26 ASCII letters change.
#pragma once

#include <algorithm>
#include <string_view>

namespace tavlo {

constexpr char asciiLowercase(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

// Whether the text begins with `lowercasePrefix` (which must be in lower case), letters in either case.
constexpr bool startsWithIgnoringASCIICase(std::string_view text, std::string_view lowercasePrefix)
{
    return text.size() >= lowercasePrefix.size()
        && std::equal(lowercasePrefix.begin(), lowercasePrefix.end(), text.begin(),
                      [](char lower, char character) { return lower == asciiLowercase(character); });
}

} // namespace tavlo
