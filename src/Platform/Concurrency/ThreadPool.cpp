#include "Platform/Concurrency/ThreadPool.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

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
    stop();
}

void ThreadPool::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    available_.notify_all();
    for (auto& worker : workers_)
        if (worker.joinable())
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
    // Never destroyed: threads that are not the pool's and outlive main (a library's writer
    // finishing the last write, announcing its changes and resuming the tasks that awaited it)
    // still hand it work while the process ends, and a pool destroyed among the statics took those
    // calls on a dead object. It stops at exit instead, as its destructor did, before the statics
    // its jobs may use go.
    static ThreadPool& pool = []() -> ThreadPool& {
        ThreadPool& made = *new ThreadPool(std::max(2u, std::thread::hardware_concurrency()));
        std::atexit([] { shared().stop(); });
        return made;
    }();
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
