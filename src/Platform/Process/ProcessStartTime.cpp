/*
 * Reads this process's start tick from /proc/self/stat and sets it against the boot-time clock to
 * get the process's age; either result is none when a read, a parse or a system call fails.
 */
#include "Platform/Process/ProcessStartTime.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <string>

namespace tavlo {

std::optional<std::uint64_t> processStartTicks()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The command name (field 2) is in parentheses and may hold blanks and parentheses itself.
    const std::size_t closing = line.rfind(')');
    if (closing == std::string::npos)
        return std::nullopt;
    // Counting restarts behind the last parenthesis, where field 3 begins: in "7 (a) b) S 1" the S
    // is field 3, whatever the name holds.
    std::size_t position = closing + 1;
    for (int field = 3; position < line.size(); ++field) {
        position = line.find_first_not_of(' ', position);
        if (position == std::string::npos)
            break;
        const std::size_t end = std::min(line.find(' ', position), line.size());
        if (field == 22) {
            std::uint64_t ticks = 0;
            const auto [last, error] = std::from_chars(line.data() + position, line.data() + end, ticks);
            if (error != std::errc{} || last != line.data() + end)
                return std::nullopt;
            return ticks;
        }
        position = end;
    }
    return std::nullopt;
}

std::optional<double> millisecondsSinceProcessStarted()
{
    const auto ticks = processStartTicks();
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!ticks || ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return std::nullopt;
    // CLOCK_BOOTTIME, like the start tick, includes time spent suspended, so the two can be
    // subtracted: 12345 ticks at 100 per second are 123450 ms after boot.
    const double sinceBoot = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1'000'000.0;
    const double startedAt = static_cast<double>(*ticks) * 1000.0 / static_cast<double>(ticksPerSecond);
    return sinceBoot - startedAt;
}

} // namespace tavlo
