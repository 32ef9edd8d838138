/*
 * Formats a double through ICU with exactly the requested number of fraction digits, and falls
 * back to C formatting when ICU reports an error.
 */
#include "Platform/Text/LocalizedDecimal.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"

#include <unicode/numberformatter.h>

#include <cstdio>

namespace tavlo {

std::string localizedDecimal(double value, int fractionDigits, const Locale& locale)
{
    // ICU calls do nothing once the status holds a failure, so one check after the chain covers
    // both formatDouble and toString.
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icuText::localeNamed(locale.identifier()))
                                        .precision(icu::number::Precision::fixedFraction(fractionDigits))
                                        .formatDouble(value, status)
                                        .toString(status);
    if (U_SUCCESS(status))
        return icuText::toUTF8(text);
    // ICU fails only without memory or data; the C notation still says the number.
    char fallback[64];
    // The asterisk takes its precision from fractionDigits, so 4.5 with two digits still gives
    // "4.50".
    std::snprintf(fallback, sizeof fallback, "%.*f", fractionDigits, value);
    return fallback;
}

} // namespace tavlo
