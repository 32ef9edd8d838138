/*
 * Serves the free space of a volume from a cached reading and queries the volume again, on the
 * reading executor, once that reading has expired. The lock covers only copying and storing the
 * reading, never the query itself.
 */
#include "TavloSystem/VolumeSpaceMonitor.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Desktop/VolumeCapacity.h"

namespace tavlo {

VolumeSpaceMonitor::VolumeSpaceMonitor(std::filesystem::path directory)
    : VolumeSpaceMonitor(std::move(directory), std::make_shared<SystemTimeSource>(), &availableCapacity, ThreadPool::shared())
{
}

VolumeSpaceMonitor::VolumeSpaceMonitor(std::filesystem::path directory, std::shared_ptr<const TimeSource> time, Reader reader,
                                       Executor& readingExecutor)
    : directory_(std::move(directory)), time_(std::move(time)), reader_(std::move(reader)), readingExecutor_(readingExecutor)
{
}

Task<std::optional<std::int64_t>> VolumeSpaceMonitor::availableBytes()
{
    const Timestamp now = time_->now();
    const std::optional<Reading> cached = cache_.copy();
    // A reading taken at 100,000 ms serves until 159,999 and is stale at 160,000, or at 99,999
    // after the clock went back. A failed reading is cached too, so none is answered for the same
    // time.
    if (cached && cached->takenAt <= now && now.milliseconds < cached->takenAt.milliseconds + readingLifetimeMilliseconds)
        co_return cached->bytes;

    // The volume query may touch the disk; the caller gets its own executor back when this
    // task ends.
    co_await readingExecutor_.schedule();
    const std::optional<std::int64_t> bytes = reader_(directory_);
    cache_.withLock([&](std::optional<Reading>& reading) { reading = Reading{bytes, now}; });
    co_return bytes;
}

} // namespace tavlo
