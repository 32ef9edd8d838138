// Locales by name, as ICU objects (time zones: IcuTimeZone.h).
// Private to the text layer: no header outside src/Platform/Text includes it.
#pragma once

#include "Platform/Text/IcuString.h"

#include <unicode/locid.h>

#include <string>
#include <string_view>

namespace tavlo::icuText {

// A BCP 47 tag ("tr-TR") or, failing that, an ICU locale name ("en_US_POSIX").
inline icu::Locale localeNamed(std::string_view identifier)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(std::string(identifier), status);
    if (U_SUCCESS(status) && !locale.isBogus())
        return locale;
    return icu::Locale(std::string(identifier).c_str());
}

} // namespace tavlo::icuText
