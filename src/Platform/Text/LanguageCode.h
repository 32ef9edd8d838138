// The three-letter code of a language and the script it is written in, for the engines and data
// sets that name languages that way (ISO 639-3 "deu", "tur"; ISO 15924 "Latn", "Cyrl", "Hans").
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

struct LanguageCode {
    std::string threeLetter; // ISO 639-3, lower case; empty when the identifier names no language
    std::string script; // ISO 15924, title case: the one named, else the language's usual one
};

// The codes of a locale or language identifier ("de-AT", "sr_Latn_RS", "zh-TW"): "zh-TW" is
// written in "Hant", "zh" and "zh-CN" in "Hans", "sr" in "Cyrl".
LanguageCode languageCode(std::string_view identifier);

} // namespace tavlo
