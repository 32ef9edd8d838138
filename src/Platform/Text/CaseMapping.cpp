// Case mapping in ICU's root locale, which has no language-specific rules.
#include "Platform/Text/CaseMapping.h"

#include "Platform/Text/IcuString.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>

#include <algorithm>

namespace tavlo {

std::string lowercased(std::string_view text)
{
    // ASCII lowers byte by byte in every locale; most texts asked for are ASCII.
    if (std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        std::string lowered(text);
        for (char& byte : lowered) {
            if (byte >= 'A' && byte <= 'Z')
                byte = static_cast<char>(byte - 'A' + 'a');
        }
        return lowered;
    }
    return icuText::toUTF8(icuText::fromUTF8(text).toLower(icu::Locale::getRoot()));
}

std::string uppercased(std::string_view text)
{
    return icuText::toUTF8(icuText::fromUTF8(text).toUpper(icu::Locale::getRoot()));
}

std::string caseFolded(std::string_view text)
{
    return icuText::toUTF8(icuText::fromUTF8(text).foldCase(U_FOLD_CASE_DEFAULT));
}

} // namespace tavlo
