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

// The pattern over the locale's own calendar and the given zone; none when ICU refuses the pattern.
std::unique_ptr<icu::SimpleDateFormat> madeFormat(const icu::UnicodeString& pattern, const icu::Locale& locale,
                                                  std::string_view timeZoneIdentifier)
{
    std::unique_ptr<icu::TimeZone> zone = icuText::openTimeZone(timeZoneIdentifier);
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status))
        return nullptr;
    format->adoptTimeZone(zone.release());
    format->setContext(UDISPCTX_CAPITALIZATION_NONE, status);
    return format;
}

// The empty text without a format or when ICU fails.
std::string formattedWith(const icu::SimpleDateFormat* format, std::int64_t instant)
{
    if (!format)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    icu::FieldPosition position;
    format->format(static_cast<UDate>(instant), text, position, status);
    return U_FAILURE(status) ? std::string() : icuText::toUTF8(text);
}

std::unique_ptr<icu::SimpleDateFormat> madeSkeletonFormat(std::string_view skeleton, DateFormatPlace place)
{
    const icu::Locale locale = icuText::localeNamed(place.localeIdentifier);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        throw TextError(std::string("Could not load the date patterns of a locale: ") + u_errorName(status));
    const icu::UnicodeString pattern = generator->getBestPattern(icuText::fromUTF8(skeleton), status);
    if (U_FAILURE(status))
        throw TextError(std::string("Could not find a date pattern for the skeleton: ") + u_errorName(status));
    return madeFormat(pattern, locale, place.timeZoneIdentifier);
}

} // namespace

std::string formattedDate(std::int64_t instant, std::string_view pattern, DateFormatPlace place)
{
    const auto format = madeFormat(icuText::fromUTF8(pattern), icuText::localeNamed(place.localeIdentifier), place.timeZoneIdentifier);
    return formattedWith(format.get(), instant);
}

std::string formattedDateFromSkeleton(std::int64_t instant, std::string_view skeleton, DateFormatPlace place)
{
    // Resolving a skeleton loads the locale's whole pattern data, far more than formatting costs; a
    // thread keeps the last format it made. A zone or locale ICU refuses is never kept.
    thread_local std::string lastKey;
    thread_local std::unique_ptr<icu::SimpleDateFormat> lastFormat;
    std::string key = std::string(skeleton) + "|" + std::string(place.localeIdentifier) + "|" + std::string(place.timeZoneIdentifier);
    if (!lastFormat || key != lastKey) {
        lastFormat = madeSkeletonFormat(skeleton, place);
        lastKey = std::move(key);
    }
    return formattedWith(lastFormat.get(), instant);
}

} // namespace tavlo
