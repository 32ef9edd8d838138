#include "TavloCapture/PollCadence.h"

#include <algorithm>
#include <cmath>

namespace tavlo {

namespace {

// The duration times a non-negative factor, to the nearest attosecond, in double precision: the
// rounding of decimal factors cancels there (0.25 s x 0.2 is exactly 0.05 s), and the error of
// a few hundred attoseconds on seconds is far below any timer's resolution. An infinite product
// is held inside 128 bits.
Duration scaled(Duration duration, double factor)
{
    constexpr double largest = 1e38; // below 2^127 attoseconds
    const double product = std::round(static_cast<double>(duration.attosecondCount()) * factor);
    return Duration::attoseconds(static_cast<Duration::Attoseconds>(std::clamp(product, -largest, largest)));
}

} // namespace

PollCadence PollCadence::withMinimumPollInterval(Duration minimum)
{
    PollCadence cadence = default_;
    cadence.active = minimum;
    cadence.recent = std::max(cadence.recent, minimum);
    cadence.idle = std::max(cadence.idle, minimum);
    return cadence;
}

Duration PollCadence::interval(double idleSeconds, bool lowPower) const
{
    Duration chosen = idle;
    if (idleSeconds < activeWindow)
        chosen = active;
    else if (idleSeconds < recentWindow)
        chosen = recent;
    if (!lowPower)
        return chosen;
    // max(1, NaN) is 1: a multiplier that is no number leaves the interval as it is.
    return scaled(chosen, std::max(1.0, lowPowerMultiplier));
}

Duration PollCadence::leeway(Duration interval) const
{
    const double fraction = leewayFraction > 0 ? std::min(leewayFraction, 1.0) : 0.0;
    return scaled(interval, fraction);
}

} // namespace tavlo
