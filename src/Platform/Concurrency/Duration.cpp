/*
 * Converts between spans and floating-point seconds, taking whole seconds and fraction separately.
 */
#include "Platform/Concurrency/Duration.h"

#include <cmath>

namespace tavlo {

Duration Duration::secondsDouble(double seconds)
{
    // For -1.25 this gives -1 and a fraction of -0.25, so both parts share a sign.
    const double whole = std::trunc(seconds);
    const double fraction = seconds - whole;
    return Duration::seconds(static_cast<std::int64_t>(whole))
        + Duration::attoseconds(static_cast<Attoseconds>(std::llround(fraction * 1e18)));
}

double Duration::secondsValue() const
{
    return static_cast<double>(wholeSeconds()) + static_cast<double>(attosecondRemainder()) / 1e18;
}

} // namespace tavlo
