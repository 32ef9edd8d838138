// Free space on the volume of the data folder, read at most once a minute.
//
// The application model asks often (before imports, backups and large captures); a reading is
// reused for 60 seconds of wall time, and a reading taken "in the future" (the clock was set
// back) counts as stale.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/StorageSpaceMonitoring.h"
#include "TavloSupport/TimeSource.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

class VolumeSpaceMonitor final : public StorageSpaceMonitoring {
public:
    using Reader = std::function<std::optional<std::int64_t>(const std::filesystem::path&)>;

    static constexpr std::int64_t readingLifetimeMilliseconds = 60'000;

    // Measures the volume of `directory` (or of its nearest existing ancestor) with the system
    // clock, reading on the shared thread pool.
    explicit VolumeSpaceMonitor(std::filesystem::path directory);
    VolumeSpaceMonitor(std::filesystem::path directory, std::shared_ptr<const TimeSource> time, Reader reader, Executor& readingExecutor);

    // The bytes available on the volume, or none when it cannot be read; never fails.
    Task<std::optional<std::int64_t>> availableBytes() override;

private:
    struct Reading {
        std::optional<std::int64_t> bytes;
        Timestamp takenAt;
    };

    std::filesystem::path directory_;
    std::shared_ptr<const TimeSource> time_;
    Reader reader_;
    Executor& readingExecutor_;
    Locked<std::optional<Reading>> cache_;
};

} // namespace tavlo
