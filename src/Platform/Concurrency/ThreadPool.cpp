#include "Platform/Concurrency/ThreadPool.h"

#include <algorithm>
#include <cassert>

namespace tavlo {

ThreadPool::ThreadPool(unsigned threadCount)
{
    assert(threadCount > 0);
    workers_.reserve(threadCount);
    for (unsigned index = 0; index < threadCount; ++index)
        workers_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    available_.notify_all();
    for (auto& worker : workers_)
        worker.join();
}

// Notifies while holding the lock: the job may finish, and its owner destroy the pool, before a
// notification sent after unlocking would have returned from the condition variable.
void ThreadPool::execute(Job job)
{
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    available_.notify_one();
}

void ThreadPool::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

ThreadPool& ThreadPool::shared()
{
    static ThreadPool pool(std::max(2u, std::thread::hardware_concurrency()));
    return pool;
}

void ThreadPool::work()
{
    RunningScope scope(this);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            available_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        job();
        // The job's own captures go before it counts as done.
        job = nullptr;
        std::lock_guard lock(mutex_);
        if (--running_ == 0 && jobs_.empty())
            idle_.notify_all();
    }
}

} // namespace tavlo
