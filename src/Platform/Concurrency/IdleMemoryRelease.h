// Gives memory back once the process has been idle for a while after work.
//
// A burst of work (a large copy, a picture's recognition and thumbnails, thousands of tool
// requests) leaves the allocator's free lists and arenas full and loaded models warm, and the
// resident size stays at the burst's peak until the process ends. Each noted activity starts the
// wait anew; once `idleDelay` passes without another, the release actions run (each unloads what
// is loaded again on demand) and then the allocator hands its free pages back to the system.
// Nothing runs again until the next activity. The wait runs on the injected clock; every
// operation may be called from any thread.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Duration.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tavlo {

class IdleMemoryRelease : public std::enable_shared_from_this<IdleMemoryRelease> {
public:
    using Action = std::function<void()>;

    // Make with std::make_shared; the clock must outlive it.
    IdleMemoryRelease(ContinuousClock& clock, Duration idleDelay, std::vector<Action> actions);
    ~IdleMemoryRelease();
    IdleMemoryRelease(const IdleMemoryRelease&) = delete;
    IdleMemoryRelease& operator=(const IdleMemoryRelease&) = delete;

    // Notes the end of work whose allocations ran to many megabytes (a large copy stored): the
    // release comes `afterLargeWork` from now, unless later activity postpones it, rather than
    // after the whole idle wait, for which the copy's freed memory would stay resident.
    static constexpr Duration afterLargeWork = Duration::seconds(2);

    void noteActivity();
    void noteLargeWorkEnded();
    // How long no activity has been noted (since it was made, when none has).
    Duration quietFor();

private:
    void scheduleRelease(Duration delay);
    void release(std::uint64_t generation);

    ContinuousClock& clock_;
    const Duration idleDelay_;
    const std::vector<Action> actions_;
    std::mutex mutex_;
    std::uint64_t generation_ = 0;
    Duration lastActivity_;
    std::optional<ContinuousClock::TimerID> timer_;
};

} // namespace tavlo
