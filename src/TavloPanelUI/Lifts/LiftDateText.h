// The date and time of the Lifts: the locale's medium date with its short time ("Nov 18, 2026,
// 2:05 PM" in en_US), in the computer's current zone.
#pragma once

#include "TavloSupport/Timestamp.h"

#include <string>

namespace tavlo {

class Locale;

std::string liftDateText(Timestamp instant, const Locale& locale);

} // namespace tavlo
