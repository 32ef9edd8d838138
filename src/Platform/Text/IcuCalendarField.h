// The ICU calendar field of each calendar unit, for the calendar's sums and differences.
// Private to the text layer: no header outside src/Platform/Text includes it.
#pragma once

#include "Platform/Text/Calendar.h"

#include <unicode/ucal.h>

namespace tavlo::icuText {

inline UCalendarDateFields calendarField(Calendar::Unit unit)
{
    switch (unit) {
    case Calendar::Unit::year:
        return UCAL_YEAR;
    case Calendar::Unit::month:
        return UCAL_MONTH;
    case Calendar::Unit::day:
        return UCAL_DATE;
    case Calendar::Unit::hour:
        return UCAL_HOUR_OF_DAY;
    case Calendar::Unit::minute:
        return UCAL_MINUTE;
    case Calendar::Unit::second:
        return UCAL_SECOND;
    }
    return UCAL_SECOND;
}

} // namespace tavlo::icuText
