/*
 * Both functions open the code as an ICU locale and ask for its display name, one in the language
 * itself and one in the given locale, and return the code as passed in when there is no name.
 */
#include "Platform/Text/LanguageName.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"

namespace tavlo {

std::string languageSelfName(std::string_view code)
{
    const std::string identifier(code);
    const icu::Locale language = icuText::localeNamed(identifier);
    icu::UnicodeString name;
    language.getDisplayLanguage(language, name);
    // Without a name ICU answers with the bare language code, which for a code with a region
    // differs from `identifier`, hence the second comparison.
    if (name.isEmpty() || icuText::toUTF8(name) == identifier || icuText::toUTF8(name) == language.getLanguage())
        return identifier;
    // Only the first letter: "français" becomes "Français", a name's other words stay as written.
    const int32_t firstEnd = name.moveIndex32(0, 1);
    icu::UnicodeString first = name.tempSubString(0, firstEnd);
    first.toUpper(language);
    name.replace(0, firstEnd, first);
    return icuText::toUTF8(name);
}

std::string languageDisplayName(std::string_view code, const Locale& locale)
{
    const std::string identifier(code);
    icu::UnicodeString name;
    icuText::localeNamed(identifier).getDisplayName(icuText::localeNamed(locale.identifier()), name);
    return name.isEmpty() ? identifier : icuText::toUTF8(name);
}

} // namespace tavlo
