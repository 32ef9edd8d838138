// Opening an ICU locale by the identifier the program carries, for the calendars, collators, case
// mappings and date formats of the text layer.
// Private to the text layer: no header outside src/Platform/Text includes it.
#pragma once

#include <unicode/locid.h>

#include <string>
#include <string_view>

namespace tavlo::icuText {

// The locale of a BCP 47 tag ("tr-TR") or an ICU name ("tr_TR", "@calendar=gregorian"); the empty
// identifier is the root locale. An identifier ICU cannot read gives a locale without data of its
// own, which falls back to the root.
inline icu::Locale localeNamed(std::string_view identifier)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(std::string(identifier), status);
    if (U_SUCCESS(status) && !locale.isBogus())
        return locale;
    return icu::Locale(std::string(identifier).c_str());
}

} // namespace tavlo::icuText
