// A duration as a clock shows it, in a locale's numeric form: minutes and two-digit seconds
// ("4:05", "0:00"), the minutes without a leading zero and without an hour field however many
// there are.
#pragma once

#include <cstdint>
#include <string>

namespace tavlo {

class Locale;

// Negative counts read as 0.
std::string minuteSecondText(std::int64_t seconds, const Locale& locale);

} // namespace tavlo
