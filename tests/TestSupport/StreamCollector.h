// Reads an AsyncStream on the thread pool and lets a test wait, with a bound, for its values.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace tavlo::testing {

template <typename T> class StreamCollector {
public:
    explicit StreamCollector(AsyncStream<T> stream) : shared_(std::make_shared<Shared>())
    {
        handle_ = spawn(ThreadPool::shared(), drain(std::move(stream), shared_));
    }
    ~StreamCollector()
    {
        handle_.cancel();
        std::unique_lock lock(shared_->mutex);
        shared_->changed.wait(lock, [&] { return shared_->ended; });
    }

    // The first `count` values, or fewer when they do not come within ten seconds.
    std::vector<T> waitFor(std::size_t count)
    {
        std::unique_lock lock(shared_->mutex);
        shared_->changed.wait_for(lock, std::chrono::seconds(10), [&] { return shared_->values.size() >= count || shared_->ended; });
        return shared_->values;
    }

    // Waits until the stream has ended; false when it does not within ten seconds.
    bool waitForEnd()
    {
        std::unique_lock lock(shared_->mutex);
        return shared_->changed.wait_for(lock, std::chrono::seconds(10), [&] { return shared_->ended; });
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<T> values;
        bool ended = false;
    };

    static Task<void> drain(AsyncStream<T> stream, std::shared_ptr<Shared> shared)
    {
        while (auto value = co_await stream.next()) {
            std::lock_guard lock(shared->mutex);
            shared->values.push_back(*value);
            shared->changed.notify_all();
        }
        std::lock_guard lock(shared->mutex);
        shared->ended = true;
        shared->changed.notify_all();
    }

    std::shared_ptr<Shared> shared_;
    TaskHandle handle_;
};

} // namespace tavlo::testing
