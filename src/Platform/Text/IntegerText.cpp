/*
 * Formats through ICU's number formatter and falls back to plain, ungrouped digits when ICU
 * reports an error, so a caller gets a readable number either way.
 */
#include "Platform/Text/IntegerText.h"

#include <unicode/numberformatter.h>

namespace tavlo {

std::string integerText(std::int64_t value, const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString formatted =
        icu::number::NumberFormatter::withLocale(icu::Locale(locale.identifier().c_str())).formatInt(value, status).toString(status);
    if (U_FAILURE(status))
        return std::to_string(value);
    std::string text;
    formatted.toUTF8String(text);
    return text;
}

} // namespace tavlo
