// The styles through ICU's DateFormat instances, which take the locale's own patterns.
#include "Platform/Text/DateStyleText.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"
#include "Platform/Text/IcuTimeZone.h"

#include <unicode/datefmt.h>

#include <memory>

namespace tavlo {

namespace {

icu::DateFormat::EStyle icuStyle(DateTextStyle style)
{
    switch (style) {
    case DateTextStyle::none:
        return icu::DateFormat::kNone;
    case DateTextStyle::short_:
        return icu::DateFormat::kShort;
    case DateTextStyle::medium:
        return icu::DateFormat::kMedium;
    case DateTextStyle::long_:
        return icu::DateFormat::kLong;
    case DateTextStyle::full:
        return icu::DateFormat::kFull;
    }
    // Reached only by a value outside the enumerators, which then leaves its half of the text out,
    // as none does.
    return icu::DateFormat::kNone;
}

} // namespace

std::string formattedDate(std::int64_t instant, DateTextStyle dateStyle, DateTextStyle timeStyle, DateFormatPlace place)
{
    // Opened before the format, so an unknown zone throws whatever the styles and locale are.
    std::unique_ptr<icu::TimeZone> zone = icuText::openTimeZone(place.timeZoneIdentifier);
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icuStyle(dateStyle), icuStyle(timeStyle), icuText::localeNamed(place.localeIdentifier)));
    // This ICU factory takes no status and reports failure by a null pointer.
    if (!format)
        return {};
    // The format takes ownership of the zone; without release() it would be deleted twice.
    format->adoptTimeZone(zone.release());
    UErrorCode status = U_ZERO_ERROR;
    format->setContext(UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString text;
    // UDate is a double counting milliseconds since 1970, the same unit as the instant, so the
    // cast needs no scaling.
    format->format(static_cast<UDate>(instant), text);
    return icuText::toUTF8(text);
}

} // namespace tavlo
