// A moment written for a card by a date-format skeleton ("jmm", "EEEdMMM", "MMM", "d", "EEEE"):
// the locale picks the order, words, digits and hour cycle; the zone is the computer's.
#pragma once

#include "TavloSupport/Timestamp.h"

#include <string>
#include <string_view>

namespace tavlo {

class Locale;

std::string cardDateText(Timestamp moment, std::string_view skeleton, const Locale& locale);

} // namespace tavlo
