// A deterministic executor for tests: jobs run only when the test asks, on the test's thread.
//
// A test hands the same ManualExecutor to every service and model it builds, so all their work
// forms one queue in one order; runUntilIdle() runs it to quiescence.
#pragma once

#include "Platform/Concurrency/MainExecutor.h"

#include <cstddef>
#include <deque>
#include <mutex>

namespace tavlo {

class ManualExecutor final : public MainExecutor {
public:
    void execute(Job job) override;

    // Runs the oldest queued job; false when none was queued.
    bool runOne();
    // Runs jobs, including those they queue, until none is left; returns how many ran.
    std::size_t runUntilIdle();
    std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::deque<Job> jobs_;
};

} // namespace tavlo
