/*
 * Makes an ICU locale that has a region but no language, then asks what that region is called in
 * the reader's locale.
 */
#include "Platform/Text/CountryName.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"

namespace tavlo {

std::string countryName(std::string_view regionCode, const Locale& locale)
{
    const icu::Locale region(nullptr, std::string(regionCode).c_str());
    icu::UnicodeString name;
    region.getDisplayCountry(icuText::localeNamed(locale.identifier()), name);
    return name.isEmpty() ? std::string(regionCode) : icuText::toUTF8(name);
}

} // namespace tavlo
