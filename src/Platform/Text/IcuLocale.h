// Locales and time zones by name, as ICU objects.
// Private to the text layer: no header outside src/Platform/Text includes it.
#pragma once

#include "Platform/Text/IcuString.h"
#include "Platform/Text/TextError.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>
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

// The zone of an IANA name; throws TextError for a name ICU does not know.
inline std::unique_ptr<icu::TimeZone> timeZoneNamed(std::string_view identifier)
{
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(fromUTF8(identifier)));
    if (!zone || *zone == icu::TimeZone::getUnknown())
        throw TextError("Unknown time zone \"" + std::string(identifier)
                        + "\"; give an IANA name such as \"Europe/Istanbul\" or \"UTC\".");
    return zone;
}

} // namespace tavlo::icuText
