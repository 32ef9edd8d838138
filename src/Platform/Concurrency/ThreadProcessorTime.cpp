/*
 * Reads the POSIX per-thread processor clock and adds its whole seconds and nanoseconds into one
 * duration.
 */
#include "Platform/Concurrency/ThreadProcessorTime.h"

#include <ctime>

namespace tavlo {

std::chrono::nanoseconds threadProcessorTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace tavlo
