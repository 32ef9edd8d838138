// An instant in a locale's own date and time styles ("March 15, 2024 at 2:30 PM" for a long date
// and a short time in English, "15. März 2024 um 14:30" in German), in a given time zone.
#pragma once

#include "Platform/Text/DateFormatting.h"

#include <cstdint>
#include <string>

namespace tavlo {

enum class DateTextStyle { none, short_, medium, long_, full };

// Throws TextError when ICU does not know the zone; the empty text when it cannot format.
std::string formattedDate(std::int64_t instant, DateTextStyle dateStyle, DateTextStyle timeStyle, DateFormatPlace place);

} // namespace tavlo
