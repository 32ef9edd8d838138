/*
 * Queues jobs under a mutex and runs them oldest first on the thread that calls runOne or
 * runUntilIdle.
 */
#include "Platform/Concurrency/ManualExecutor.h"

namespace tavlo {

void ManualExecutor::execute(Job job)
{
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

bool ManualExecutor::runOne()
{
    Job job;
    {
        std::lock_guard lock(mutex_);
        if (jobs_.empty())
            return false;
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }
    // The mutex is already released, since the job may call execute, which locks it again.
    RunningScope scope(this);
    job();
    return true;
}

std::size_t ManualExecutor::runUntilIdle()
{
    std::size_t ran = 0;
    while (runOne())
        ++ran;
    return ran;
}

std::size_t ManualExecutor::pendingCount() const
{
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

} // namespace tavlo
