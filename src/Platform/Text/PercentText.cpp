// ICU's number formatter with the percent unit: the number given is the percentage itself, not a
// fraction, and the locale places the sign and any space.
#include "Platform/Text/PercentText.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"
#include "Platform/Text/Locale.h"

#include <unicode/numberformatter.h>

namespace tavlo {

std::string percentText(std::int64_t percent, const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icuText::localeNamed(locale.identifier()))
                                        .unit(icu::NoUnit::percent())
                                        .formatInt(percent, status)
                                        .toString(status);
    // Only a missing ICU data set fails; the digits and the sign still say it.
    if (U_FAILURE(status))
        return std::to_string(percent) + "%";
    return icuText::toUTF8(text);
}

} // namespace tavlo
