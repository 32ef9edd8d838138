/*
 * Trims the text, parses it with a strict ICU number format made for each call, and accepts the
 * result only if the parse used up the whole text and the number fits 64 bits.
 */
#include "Platform/Text/LocalizedIntegerParsing.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"
#include "Platform/Text/Trimming.h"

#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>

#include <memory>

namespace tavlo {

std::optional<std::int64_t> parsedLocalizedInteger(std::string_view text, const Locale& locale)
{
    const std::string_view trimmed = trimmedWhiteSpace(text);
    if (trimmed.empty())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icuText::localeNamed(locale.identifier()), status));
    if (U_FAILURE(status) || !format)
        return std::nullopt;
    format->setParseIntegerOnly(true);
    // Strict parsing also checks the grouping, so English "1,50" is refused rather than read as
    // 150.
    format->setLenient(false);
    const icu::UnicodeString unicode = icuText::fromUTF8(trimmed);
    icu::Formattable parsed;
    icu::ParsePosition position(0);
    format->parse(unicode, parsed, position);
    // An integer-only parse stops at the decimal separator without an error: "1.5" in English ends
    // at index 1 of 3, and the length comparison turns it away.
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length())
        return std::nullopt;
    status = U_ZERO_ERROR;
    const std::int64_t value = parsed.getInt64(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return value;
}

} // namespace tavlo
