// When this process started, as the kernel counts it (field 22 of /proc/self/stat): clock ticks
// since the machine booted, of sysconf(_SC_CLK_TCK) per second. Together with the process id it
// tells this process from a later one that reuses the id.
#pragma once

#include <cstdint>
#include <optional>

namespace tavlo {

// None when /proc/self/stat cannot be read.
std::optional<std::uint64_t> processStartTicks();

// Milliseconds from this process's start to now on the boot-time clock; none when unknown.
std::optional<double> millisecondsSinceProcessStarted();

} // namespace tavlo
