// Integers through ICU's number formatter. Each thread keeps the formatter of the last locale it
// used: making one costs far more than formatting with it, and badges format on every evaluation.
#include "Platform/Text/LocalizedInteger.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"

#include <unicode/numberformatter.h>

#include <optional>

namespace tavlo {
namespace {

const icu::number::LocalizedNumberFormatter& formatterFor(const Locale& locale)
{
    thread_local std::string identifier;
    thread_local std::optional<icu::number::LocalizedNumberFormatter> formatter;
    if (!formatter || identifier != locale.identifier()) {
        formatter.emplace(icu::number::NumberFormatter::withLocale(icuText::localeNamed(locale.identifier())));
        identifier = locale.identifier();
    }
    return *formatter;
}

} // namespace

std::string localizedInteger(std::int64_t value, const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatterFor(locale).formatInt(value, status).toString(status);
    // The formatter fails only when ICU has no memory left or no data at all; the plain digits
    // still say the number.
    if (U_FAILURE(status))
        return std::to_string(value);
    return icuText::toUTF8(text);
}

} // namespace tavlo
