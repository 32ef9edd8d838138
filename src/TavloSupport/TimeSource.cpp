// The system wall clock as a TimeSource.
#include "TavloSupport/TimeSource.h"

#include <chrono>

namespace tavlo {

Timestamp SystemTimeSource::now() const
{
    // floor() rounds toward negative infinity, as the stored times require, and stays exact
    // where a double of seconds would not.
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return Timestamp(std::chrono::floor<std::chrono::milliseconds>(sinceEpoch).count());
}

} // namespace tavlo
