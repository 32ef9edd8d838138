// Keeps the library tidy in the background: one pass of five jobs (retention, thumbnail purge,
// blob collection, vacuum, ledger pruning) first `initialDelay` after start and then `interval`
// after each pass ended; and a thumbnail purge some seconds after clips were deleted.
//
// Each job is one call on a service; what the scheduler decides is when they run, in which order
// and what a failure does: it is logged under "storage" with the job's name and the error's type
// ("Maintenance vacuum failed: tavlo::DatabaseError") and the pass goes on with the next job. While
// the deferral test holds (power saving, heat) the loop looks again every five minutes without
// running a pass; a pass that has begun always runs to its end.
//
// A serialised service: its state lives on its own serial executor. The loop and the purge are
// tasks on the executor it was made with that hold the scheduler weakly, so releasing it ends
// them; they hop onto the serial executor only while they hold the scheduler. Sleeps are on the
// continuous clock; an interrupted sleep is no error. Cancelling the purge (by `stop`) only cuts
// its wait short: it then purges at once. Make schedulers with `make`.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Log/Logger.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloDomain/PrivacyControlling.h"
#include "TavloDomain/StoreMaintenance.h"
#include "TavloDomain/ThumbnailProviding.h"
#include "TavloSupport/TimeSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace tavlo {

class MaintenanceScheduler final : public std::enable_shared_from_this<MaintenanceScheduler> {
    struct Private { };

public:
    // How long the loop waits before it asks the deferral test again.
    static constexpr Duration deferralBackoff = Duration::minutes(5);
    // The most free pages one pass gives back.
    static constexpr std::int64_t vacuumPages = 256;

    struct Services {
        std::shared_ptr<PrivacyControlling> privacy; // runs the retention sweep
        std::shared_ptr<StoreMaintenance> maintenance; // thumbnail keys in use, blobs, vacuum
        std::shared_ptr<ThumbnailProviding> thumbnails; // deletes thumbnails no clip uses
        std::shared_ptr<LedgerStore> ledger; // prunes old entries
        std::shared_ptr<const TimeSource> time; // the ledger's cut-off
        std::function<Task<Duration>()> ledgerRetention; // how long entries stay; read at every pass
        std::function<bool()> shouldDefer; // whether to postpone a pass now
        // Told when a pass has run, on the serial executor: a pass reads much of the library into
        // the connections' page caches, and whoever gives memory back after bursts of work counts
        // it as one. May be empty.
        std::function<void()> passEnded;
    };

    // Built stopped. The serial executor targets `executor`; both it and `clock` must outlive the
    // scheduler.
    static std::shared_ptr<MaintenanceScheduler> make(Services services, ContinuousClock& clock, Executor& executor);
    MaintenanceScheduler(Private, Services services, ContinuousClock& clock, Executor& executor);

    // Starts the periodic loop unless it runs already.
    Task<void> start(Duration initialDelay, Duration interval);
    // Cancels the loop and the purge and forgets both; a later start begins a new loop.
    Task<void> stop();
    // One thumbnail purge after `delay`, unless one is pending already (it absorbs this request).
    Task<void> schedulePurge(Duration delay);

private:
    // The five jobs, in order; each runs whatever happened to the one before.
    Task<void> runOnce();
    // One pass, or none while the deferral test holds; gives how long to wait for the next.
    Task<Duration> passUnlessDeferred(Duration interval);
    Task<void> purgeAfterWait(std::uint64_t generation);
    // Deletes the stored thumbnails that no live clip uses.
    Task<void> purgeThumbnails();
    void logFailure(std::string_view job) const;

    static Task<void> runLoop(std::weak_ptr<MaintenanceScheduler> weak, ContinuousClock* clock, Duration initialDelay, Duration interval);
    static Task<void> runPurge(std::weak_ptr<MaintenanceScheduler> weak, ContinuousClock* clock, Duration delay, std::uint64_t generation);

    const Services services_;
    ContinuousClock& clock_;
    Executor& executor_;
    SerialExecutor serial_;
    const Logger logger_;

    // Touched only on `serial_`.
    TaskHandle loop_;
    bool isLooping_ = false;
    TaskHandle purgeTask_;
    bool hasPurgeTask_ = false;
    std::uint64_t purgeGeneration_ = 0; // the purge that may clear `purgeTask_`
};

} // namespace tavlo
