#include "TavloAppCore/MaintenanceScheduler.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Log/ErrorTypeName.h"
#include "TavloSupport/Log.h"

#include <cassert>
#include <optional>
#include <set>
#include <string>

namespace tavlo {

std::shared_ptr<MaintenanceScheduler> MaintenanceScheduler::make(Services services, ContinuousClock& clock, Executor& executor)
{
    return std::make_shared<MaintenanceScheduler>(Private{}, std::move(services), clock, executor);
}

MaintenanceScheduler::MaintenanceScheduler(Private, Services services, ContinuousClock& clock, Executor& executor)
    : services_(std::move(services)), clock_(clock), executor_(executor), serial_(executor), logger_(Log::logger(Log::Category::storage))
{
    assert(services_.privacy && services_.maintenance && services_.thumbnails && services_.ledger && services_.time
           && services_.ledgerRetention && services_.shouldDefer);
}

Task<void> MaintenanceScheduler::start(Duration initialDelay, Duration interval)
{
    co_await serial_.schedule();
    if (isLooping_)
        co_return;
    isLooping_ = true;
    loop_ = spawn(executor_, runLoop(weak_from_this(), &clock_, initialDelay, interval));
}

Task<void> MaintenanceScheduler::stop()
{
    co_await serial_.schedule();
    loop_ = TaskHandle();
    isLooping_ = false;
    purgeTask_ = TaskHandle();
    hasPurgeTask_ = false;
}

Task<void> MaintenanceScheduler::schedulePurge(Duration delay)
{
    co_await serial_.schedule();
    if (hasPurgeTask_)
        co_return;
    hasPurgeTask_ = true;
    purgeTask_ = spawn(executor_, runPurge(weak_from_this(), &clock_, delay, ++purgeGeneration_));
}

// Runs on the executor the scheduler was made with, so that its sleeps never resume on the serial
// executor of a scheduler that is gone; it hops onto that only while it holds the scheduler.
Task<void> MaintenanceScheduler::runLoop(std::weak_ptr<MaintenanceScheduler> weak, ContinuousClock* clock, Duration initialDelay,
                                         Duration interval)
{
    Duration wait = initialDelay;
    for (;;) {
        // Measured from now: after a pass, from its end.
        const bool slept = co_await clock->sleep(wait);
        (void)slept; // an interrupted sleep is no error; cancellation is tested next
        const bool cancelled = co_await isCancelled();
        if (cancelled)
            co_return;
        const std::shared_ptr<MaintenanceScheduler> self = weak.lock();
        if (!self)
            co_return;
        const Duration next = co_await self->passUnlessDeferred(interval);
        wait = next;
    }
}

Task<Duration> MaintenanceScheduler::passUnlessDeferred(Duration interval)
{
    co_await serial_.schedule();
    if (services_.shouldDefer())
        co_return deferralBackoff;
    co_await runOnce();
    if (services_.passEnded)
        services_.passEnded();
    co_return interval;
}

Task<void> MaintenanceScheduler::runOnce()
{
    try {
        co_await services_.privacy->runRetention();
    } catch (...) {
        logFailure("retention");
    }
    co_await purgeThumbnails();
    try {
        co_await services_.maintenance->collectGarbage();
    } catch (...) {
        logFailure("blob GC");
    }
    try {
        co_await services_.maintenance->vacuum(vacuumPages);
    } catch (...) {
        logFailure("vacuum");
    }
    // The time is taken before the retention is read, as the cut-off is meant for this moment.
    const Timestamp now = services_.time->now();
    const Duration retention = co_await services_.ledgerRetention();
    try {
        co_await services_.ledger->prune(now.advancedSaturating(-retention));
    } catch (...) {
        logFailure("ledger prune");
    }
}

Task<void> MaintenanceScheduler::purgeThumbnails()
{
    std::optional<std::set<std::string>> keys;
    try {
        keys = co_await services_.maintenance->thumbnailKeysInUse();
        co_await services_.thumbnails->pruneThumbnails(*keys);
    } catch (...) {
        logFailure("thumbnail purge");
    }
}

Task<void> MaintenanceScheduler::runPurge(std::weak_ptr<MaintenanceScheduler> weak, ContinuousClock* clock, Duration delay,
                                          std::uint64_t generation)
{
    // Not tested for cancellation: `stop` only cuts the wait short, and the purge runs at once.
    const bool slept = co_await clock->sleep(delay);
    (void)slept;
    if (const std::shared_ptr<MaintenanceScheduler> self = weak.lock())
        co_await self->purgeAfterWait(generation);
}

Task<void> MaintenanceScheduler::purgeAfterWait(std::uint64_t generation)
{
    co_await serial_.schedule();
    co_await purgeThumbnails();
    if (purgeGeneration_ == generation)
        hasPurgeTask_ = false;
}

void MaintenanceScheduler::logFailure(std::string_view job) const
{
    logger_.error("Maintenance {} failed: {}", publicValue(job), publicValue(currentErrorTypeName()));
}

} // namespace tavlo
