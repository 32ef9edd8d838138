/*
 * Turns a span into an instant and back into the time left or a poll() time-out.
 */
#include "TavloIPC/IPCDeadline.h"

#include "Platform/Concurrency/SystemContinuousClock.h"

#include <cassert>
#include <cstdint>
#include <limits>

namespace tavlo {

IPCDeadline IPCDeadline::after(Duration span)
{
    return IPCDeadline{SystemContinuousClock::currentInstant() + span};
}

Duration IPCDeadline::remaining() const
{
    return instant - SystemContinuousClock::currentInstant();
}

int IPCDeadline::pollMilliseconds(Duration remaining)
{
    assert(remaining > Duration::zero());
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    // Stopping at 2147483 s keeps the sum below, at most 2147482 * 1000 + 1000, within an int.
    if (remaining.wholeSeconds() >= largest / 1000)
        return static_cast<int>(largest);
    constexpr Duration::Attoseconds perMillisecond = 1'000'000'000'000'000;
    const Duration::Attoseconds fraction = remaining.attosecondRemainder();
    // 2 s and 1 ns give 2000 + 1 = 2001.
    return static_cast<int>(remaining.wholeSeconds() * 1000 + (fraction + perMillisecond - 1) / perMillisecond);
}

} // namespace tavlo
