// When the machine last started, as the kernel counts it ("btime" in /proc/stat): whole seconds
// since 1970. It changes exactly when the machine restarts.
#pragma once

#include <cstdint>
#include <optional>

namespace tavlo {

// None when /proc/stat cannot be read or has no boot time.
std::optional<std::int64_t> machineBootTime();

} // namespace tavlo
