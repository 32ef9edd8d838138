// Case mapping in ICU's root locale, which has no language-specific rules.
#include "Platform/Text/CaseMapping.h"

#include "Platform/Text/IcuString.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>

namespace tavlo {

std::string lowercased(std::string_view text)
{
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
