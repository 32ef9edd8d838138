#include "Platform/Concurrency/SerialExecutor.h"

#include "Platform/Concurrency/ThreadPool.h"

#include <deque>
#include <mutex>

namespace tavlo {

// The queue outlives the executor object while a drain is scheduled, so a drain that races with
// destruction never touches freed memory.
struct SerialExecutor::Queue {
    Queue(Executor& target, Executor* owner) : target(target), owner(owner) { }

    Executor& target;
    Executor* owner;
    std::mutex mutex;
    std::deque<Job> jobs;
    bool draining = false;
};

SerialExecutor::SerialExecutor(Executor& target) : queue_(std::make_shared<Queue>(target, this))
{
}

SerialExecutor::SerialExecutor() : SerialExecutor(ThreadPool::shared())
{
}

SerialExecutor::~SerialExecutor()
{
    std::lock_guard lock(queue_->mutex);
    queue_->owner = nullptr;
}

void SerialExecutor::execute(Job job)
{
    {
        std::lock_guard lock(queue_->mutex);
        queue_->jobs.push_back(std::move(job));
        if (queue_->draining)
            return;
        queue_->draining = true;
    }
    queue_->target.execute([queue = queue_] { drain(queue); });
}

// Runs a bounded batch, then yields the target thread back so that one busy service cannot
// starve the pool.
void SerialExecutor::drain(const std::shared_ptr<Queue>& queue)
{
    constexpr int batchLimit = 64;
    for (int ran = 0; ran < batchLimit; ++ran) {
        Job job;
        Executor* owner;
        {
            std::lock_guard lock(queue->mutex);
            if (queue->jobs.empty()) {
                queue->draining = false;
                return;
            }
            job = std::move(queue->jobs.front());
            queue->jobs.pop_front();
            owner = queue->owner;
        }
        RunningScope scope(owner);
        job();
    }
    queue->target.execute([queue] { drain(queue); });
}

} // namespace tavlo
