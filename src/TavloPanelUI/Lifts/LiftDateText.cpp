#include "TavloPanelUI/Lifts/LiftDateText.h"

#include "Platform/Text/DateStyleText.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/Locale.h"

namespace tavlo {

std::string liftDateText(Timestamp instant, const Locale& locale)
{
    // Read each time, so a change of the computer's zone shows at the next evaluation.
    const std::string zone = currentTimeZoneIdentifier();
    return formattedDate(instant.milliseconds, DateTextStyle::medium, DateTextStyle::short_, {locale.identifier(), zone});
}

} // namespace tavlo
