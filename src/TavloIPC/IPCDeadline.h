// An absolute deadline of one exchange on the continuous clock (CLOCK_BOOTTIME, which keeps
// counting while the machine sleeps), for the blocking socket calls of the client and of the
// server's probe of a stale socket file.
#pragma once

#include "Platform/Concurrency/Duration.h"

namespace tavlo {

struct IPCDeadline {
    Duration instant;

    // Now plus the span.
    static IPCDeadline after(Duration span);

    // The time left; zero or less once the deadline has passed.
    Duration remaining() const;

    // The time left as a poll() time-out: whole milliseconds rounded up, so that a few nanoseconds
    // still wait 1 ms rather than not at all, and at most the largest 32-bit count. Call it only
    // with a positive span.
    static int pollMilliseconds(Duration remaining);
};

} // namespace tavlo
