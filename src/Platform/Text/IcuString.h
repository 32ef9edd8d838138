// Conversions between the program's UTF-8 strings and ICU's UTF-16 strings.
// Private to the text layer: no header outside src/Platform/Text includes it.
#pragma once

#include <unicode/unistr.h>

#include <string>
#include <string_view>

namespace tavlo::icuText {

// Ill-formed UTF-8 becomes U+FFFD.
inline icu::UnicodeString fromUTF8(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

inline std::string toUTF8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace tavlo::icuText
