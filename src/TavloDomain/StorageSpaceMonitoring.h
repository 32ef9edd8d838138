// The free space of the volume that holds the library.
#pragma once

#include "Platform/Concurrency/Task.h"

#include <cstdint>
#include <optional>

namespace tavlo {

class StorageSpaceMonitoring {
public:
    // Below this many free bytes (1 GiB) the volume is low on space.
    static constexpr std::int64_t lowSpaceThreshold = 1'073'741'824;

    static constexpr bool isLowOnSpace(std::int64_t availableBytes) { return availableBytes < lowSpaceThreshold; }

    virtual ~StorageSpaceMonitoring() = default;

    // The free bytes, possibly from a recent reading; none when the volume cannot be asked. Never
    // throws.
    virtual Task<std::optional<std::int64_t>> availableBytes() = 0;
};

} // namespace tavlo
