// A duration as a clock shows it, in a locale's numeric form: minutes and two-digit seconds
// ("4:05", "0:00"), the minutes without a leading zero; minuteSecondText has no hour field however
// many minutes there are, clockDurationText adds one from an hour on.
#pragma once

#include <cstdint>
#include <string>

namespace tavlo {

class Locale;

// Negative counts read as 0.
std::string minuteSecondText(std::int64_t seconds, const Locale& locale);
// The same with an hour field in front once there is an hour or more ("1:02:03"); under an hour
// it is minuteSecondText.
std::string clockDurationText(std::int64_t seconds, const Locale& locale);

} // namespace tavlo
