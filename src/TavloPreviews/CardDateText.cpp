/*
 * Passes the moment's milliseconds, the skeleton and the locale's identifier to the platform's
 * formatter, asking for the current time zone on every call.
 */
#include "TavloPreviews/CardDateText.h"

#include "Platform/Text/DateFormatting.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/Locale.h"

namespace tavlo {

std::string cardDateText(Timestamp moment, std::string_view skeleton, const Locale& locale)
{
    const std::string zone = currentTimeZoneIdentifier();
    return formattedDateFromSkeleton(moment.milliseconds, skeleton, {locale.identifier(), zone});
}

} // namespace tavlo
