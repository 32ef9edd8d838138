// Conversions between the program's UTF-8 strings and ICU's UTF-16 strings, and the owning
// handle of an ICU text that reads UTF-8 in place.
// Private to the text layer: no header outside src/Platform/Text includes it.
#pragma once

#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <memory>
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

struct UTextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

// An ICU text over UTF-8 bytes that stay the caller's; it must not outlive them.
using UTextHandle = std::unique_ptr<UText, UTextCloser>;

} // namespace tavlo::icuText
