// Times as the ledger export and the diagnostics write them: ISO 8601 in UTC to the second, the
// milliseconds dropped ("2026-03-05T14:07:09Z").
#pragma once

#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <string>

namespace tavlo {

// Whole seconds since 1970, rounded down (so -1 ms is -1 s).
std::int64_t wholeSecondsSince1970(Timestamp time);

// Beyond the calendar's range (hundreds of thousands of years) the whole seconds in decimal.
std::string utcTimeText(Timestamp time);

} // namespace tavlo
