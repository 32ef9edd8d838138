// A fixed set of worker threads taking jobs in arrival order.
//
// Long work (hashing, file reads, database reads) runs here so that no serialised service or the
// main executor blocks on it. The shared pool lives for the whole process.
#pragma once

#include "Platform/Concurrency/Executor.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tavlo {

class ThreadPool final : public Executor {
public:
    explicit ThreadPool(unsigned threadCount);
    // Stops: runs the jobs already queued, then joins the workers.
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void execute(Job job) override;
    // Returns once no job is queued or running, the jobs those jobs queued here included: the
    // continuations work leaves for other executors have been handed on by then.
    void waitUntilIdle();

    // The process-wide pool, with at least two workers. It is never destroyed: at exit, once the
    // shared clock has stopped, it stops as a destructor would.
    static ThreadPool& shared();

    // Runs the jobs queued, and those they queue, until none is left, then joins the workers. A job
    // handed over afterwards stays queued, never run: only a process that is ending does so. A
    // second call does nothing.
    void stop();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable available_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    unsigned running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// Lets the shared pool destroy `value`: freeing thousands of strings at once would hold up the
// thread that lets them go, the main thread above all, where a frame waits for it.
template <typename T> void destroyOnSharedPool(T value)
{
    ThreadPool::shared().execute([held = std::make_shared<T>(std::move(value))] {});
}

} // namespace tavlo
