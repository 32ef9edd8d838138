// Date formats with ICU's SimpleDateFormat, and skeletons resolved by its DateTimePatternGenerator.
#include "Platform/Text/DateFormatting.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"
#include "Platform/Text/IcuTimeZone.h"
#include "Platform/Text/TextError.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <memory>

namespace tavlo {

namespace {

// The pattern over the locale's own calendar and the given zone; the empty text when ICU refuses
// the pattern.
std::string formatted(std::int64_t instant, const icu::UnicodeString& pattern, const icu::Locale& locale,
                      std::string_view timeZoneIdentifier)
{
    std::unique_ptr<icu::TimeZone> zone = icuText::openTimeZone(timeZoneIdentifier);
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status))
        return {};
    format.adoptTimeZone(zone.release());
    format.setContext(UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.format(static_cast<UDate>(instant), text, position, status);
    return U_FAILURE(status) ? std::string() : icuText::toUTF8(text);
}

} // namespace

std::string formattedDate(std::int64_t instant, std::string_view pattern, DateFormatPlace place)
{
    return formatted(instant, icuText::fromUTF8(pattern), icuText::localeNamed(place.localeIdentifier),
                     place.timeZoneIdentifier);
}

std::string formattedDateFromSkeleton(std::int64_t instant, std::string_view skeleton, DateFormatPlace place)
{
    const icu::Locale locale = icuText::localeNamed(place.localeIdentifier);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        throw TextError(std::string("Could not load the date patterns of a locale: ") + u_errorName(status));
    const icu::UnicodeString pattern = generator->getBestPattern(icuText::fromUTF8(skeleton), status);
    if (U_FAILURE(status))
        throw TextError(std::string("Could not find a date pattern for the skeleton: ") + u_errorName(status));
    return formatted(instant, pattern, locale, place.timeZoneIdentifier);
}

} // namespace tavlo
