// ICU's measure format at numeric width joins the minutes and seconds with the locale's time
// separator and pads the seconds.
#include "Platform/Text/DurationText.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"
#include "Platform/Text/Locale.h"

#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>

#include <algorithm>
#include <memory>

namespace tavlo {

std::string minuteSecondText(std::int64_t seconds, const Locale& locale)
{
    const std::int64_t total = std::max<std::int64_t>(seconds, 0);
    // The minutes are not wrapped at 60: 3725 seconds give 62 and 5, shown as "62:05" in English.
    const std::int64_t minutes = total / 60;
    const std::int64_t rest = total % 60;
    // One status runs through the format, the units and the measures. ICU calls do nothing once it
    // holds a failure, so the single check after formatting covers them all.
    UErrorCode status = U_ZERO_ERROR;
    icu::MeasureFormat format(icuText::localeNamed(locale.identifier()), UMEASFMT_WIDTH_NUMERIC, status);
    // Each Measure adopts the unit that createMinute or createSecond allocates, so nothing here
    // deletes them.
    icu::Measure measures[] = {
        icu::Measure(static_cast<double>(minutes), icu::MeasureUnit::createMinute(status), status),
        icu::Measure(static_cast<double>(rest), icu::MeasureUnit::createSecond(status), status),
    };
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.formatMeasures(measures, 2, text, position, status);
    // Without ICU's format the text is joined by hand with a colon and the seconds are padded: 245
    // gives 4 and 5, so "4:05".
    if (U_FAILURE(status))
        return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
    return icuText::toUTF8(text);
}

std::string clockDurationText(std::int64_t seconds, const Locale& locale)
{
    const std::int64_t total = std::max<std::int64_t>(seconds, 0);
    // 3599 still reads "59:59" in English; 3600 is the first count to take the hour field.
    if (total < 3600)
        return minuteSecondText(total, locale);
    UErrorCode status = U_ZERO_ERROR;
    icu::MeasureFormat format(icuText::localeNamed(locale.identifier()), UMEASFMT_WIDTH_NUMERIC, status);
    // Minutes are taken modulo 60 because the hours have their own field: 3725 gives 1, 62 % 60 =
    // 2 and 5, so "1:02:05".
    icu::Measure measures[] = {
        icu::Measure(static_cast<double>(total / 3600), icu::MeasureUnit::createHour(status), status),
        icu::Measure(static_cast<double>(total / 60 % 60), icu::MeasureUnit::createMinute(status), status),
        icu::Measure(static_cast<double>(total % 60), icu::MeasureUnit::createSecond(status), status),
    };
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.formatMeasures(measures, 3, text, position, status);
    if (U_FAILURE(status))
        return std::to_string(total / 3600) + ":" + minuteSecondText(total % 3600, locale);
    return icuText::toUTF8(text);
}

} // namespace tavlo
